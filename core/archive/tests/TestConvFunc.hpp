#pragma once
// A small polymorphic pair written through a base pointer under an export key, standing in for the
// raw-data conversion functions that sequences hold.

#include <cstdint>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>

struct TestConvBase {
    virtual ~TestConvBase() = default;
    std::int32_t a = 0;
    template <class Archive>
    void serialize(Archive& ar, const unsigned /*version*/) {
        ar& boost::serialization::make_nvp("a", a);
    }
};

struct TestConvFunc : TestConvBase {
    std::int32_t b = 0;
    template <class Archive>
    void serialize(Archive& ar, const unsigned /*version*/) {
        ar& boost::serialization::make_nvp("Base", boost::serialization::base_object<TestConvBase>(*this));
        ar& boost::serialization::make_nvp("b", b);
    }
};

BOOST_CLASS_EXPORT_KEY2(TestConvFunc, "TestConvFunc")

#include "core/archive/HistogramInfoSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/Db10Serialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, HistogramInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("nofClasses", v.nofClasses);
    if (version == 0) {
        // Tenths of a decibel before version 1.
        Db10 bc = Db10::fromRaw(v.bottomClass.db100 / 10);
        Db10 cw = Db10::fromRaw(v.classWidth.db100 / 10);
        ar& make_nvp("bc", bc);
        ar& make_nvp("cw", cw);
        if constexpr (Archive::is_loading::value)
            v.setFromVersion0(bc, cw);
    } else {
        ar& make_nvp("bottomClass", v.bottomClass);
        ar& make_nvp("classWidth", v.classWidth);
    }
}

template <class Archive>
void serialize(Archive& ar, OctaveHistogramInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("HistogramInfo", boost::serialization::base_object<HistogramInfo>(v));
    ar& make_nvp("nofHistograms", v.nofHistograms);
}

VM_INSTANTIATE_SERIALIZE(HistogramInfo)
VM_INSTANTIATE_SERIALIZE(OctaveHistogramInfo)

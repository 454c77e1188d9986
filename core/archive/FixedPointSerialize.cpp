#include "core/archive/FixedPointSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, Db100& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("db100", v.db100);
}

VM_INSTANTIATE_SERIALIZE(Db100)

template <class Archive>
void serialize(Archive& ar, Int100& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("int100", v.int100);
}

VM_INSTANTIATE_SERIALIZE(Int100)

template <class Archive>
void serialize(Archive& ar, Int10& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("int10", v.int10);
}

VM_INSTANTIATE_SERIALIZE(Int10)

#include "core/archive/Frequency10Serialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, Frequency10& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("f10", v.f10);
}

VM_INSTANTIATE_SERIALIZE(Frequency10)

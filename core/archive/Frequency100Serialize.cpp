#include "core/archive/Frequency100Serialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, Frequency100& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("f100", v.f100);
}

VM_INSTANTIATE_SERIALIZE(Frequency100)

#include "core/archive/EnvelopingInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, EnvelopingInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("envFilterFreq", v.envFilterFreq);
}

VM_INSTANTIATE_SERIALIZE(EnvelopingInfo)

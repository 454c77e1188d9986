#include "core/archive/RPMInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, RPMInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("rpmOn", v.rpmOn);
    ar& make_nvp("rpmPulse", v.rpmPulse);
    ar& make_nvp("rpmBuffer", v.rpmBuffer);
}

VM_INSTANTIATE_SERIALIZE(RPMInfo)

#include "core/archive/ReferenceLevelsSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/FixedPointSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, ReferenceLevels& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("sound", v.sound);
    ar& make_nvp("acc", v.acc);
    ar& make_nvp("vel", v.vel);
    ar& make_nvp("dil", v.dil);
}

VM_INSTANTIATE_SERIALIZE(ReferenceLevels)

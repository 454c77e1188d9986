#include "core/archive/SoundIntensityInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, SoundIntensityInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("channelA", v.channelA);
    ar& make_nvp("channelB", v.channelB);
    ar& make_nvp("distance", v.distance);
    ar& make_nvp("nofLines", v.nofLines);
}

VM_INSTANTIATE_SERIALIZE(SoundIntensityInfo)

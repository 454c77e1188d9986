#include "core/archive/DeviceInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/EventInfoSerialize.hpp"
#include "core/archive/ExtendedIOInfoSerialize.hpp"
#include "core/archive/GPSInfoSerialize.hpp"
#include "core/archive/MIREInfoSerialize.hpp"
#include "core/archive/ReferenceLevelsSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/TriggerInfoSerialize.hpp"
#include "core/archive/UserFilterInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, DeviceInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    vm::archive::bitSet(ar, "featuresMask", v.featuresMask);
    ar& make_nvp("numberOfProfiles", v.numberOfProfiles);
    ar& make_nvp("numberOfChannels", v.numberOfChannels);
    ar& make_nvp("numberOfSpectrum", v.numberOfSpectrum);
    ar& make_nvp("refLev", v.refLev);
    ar& make_nvp("triggerInfo", v.triggerInfo);
    ar& make_nvp("measureTriggerInfo", v.measureTriggerInfo);
    ar& make_nvp("recorderTriggerInfo", v.recorderTriggerInfo);
    ar& make_nvp("loggerTriggerInfo", v.loggerTriggerInfo);
    ar& make_nvp("userFilters", v.userFilters);
    ar& make_nvp("userText", v.userText);
    ar& make_nvp("eventInfo", v.eventInfo);
    if (version >= 2)
        ar& make_nvp("waveInfo", v.waveInfo);
    ar& make_nvp("mireInfo", v.mireInfo);
    ar& make_nvp("extIOInfo", v.extIOInfo);
    ar& make_nvp("gpsInfoStart", v.gpsInfoStart);
    ar& make_nvp("gpsInfoStop", v.gpsInfoStop);
    if (version >= 1)
        ar& make_nvp("gpsLastSyncTime", v.gpsLastSyncTime);
    if (version >= 3) {
        ar& make_nvp("triggersPerProfile", v.triggersPerProfile);
        ar& make_nvp("profileTriggers", v.profileTriggers);
        ar& make_nvp("triggersPerSpectrum", v.triggersPerSpectrum);
        ar& make_nvp("spectrumTriggers", v.spectrumTriggers);
        ar& make_nvp("critLineTriggers", v.critLineTriggers);
    }
    if (version >= 4) {
        ar& make_nvp("octCritLineTriggers", v.octCritLineTriggers);
        ar& make_nvp("vectorTriggers", v.vectorTriggers);
    }
}

VM_INSTANTIATE_SERIALIZE(DeviceInfo)

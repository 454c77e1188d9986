#include "core/archive/TriggerInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/Db10Serialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, TriggerInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("triggerChannel", v.triggerChannel);
    ar& make_nvp("triggerMode", v.triggerMode);
    ar& make_nvp("triggerSource", v.triggerSource);
    ar& make_nvp("triggerOctSource", v.triggerOctSource);
    ar& make_nvp("triggerLevel", v.triggerLevel);
    ar& make_nvp("vecTriggerLevel", v.vecTriggerLevel);
    ar& make_nvp("triggerPre", v.triggerPre);
    ar& make_nvp("triggerPost", v.triggerPost);
    ar& make_nvp("triggerGrad", v.triggerGrad);
    ar& make_nvp("triggerOnMarker", v.triggerOnMarker);
    ar& make_nvp("triggerPeriod", v.triggerPeriod);
    if (version >= 1)
        ar& make_nvp("triggerFilter", v.triggerFilter);
    if (version >= 2)
        ar& make_nvp("recordingMode", v.recordingMode);
    if (version >= 3)
        ar& make_nvp("triggerDecay", v.triggerDecay);
    if (version >= 4) {
        ar& make_nvp("rtcStart", v.rtcStart);
        ar& make_nvp("rtcStop", v.rtcStop);
    }
    if (version >= 5) {
        ar& make_nvp("conditionFlags1", v.conditionFlags1);
        ar& make_nvp("conditionFlags2", v.conditionFlags2);
        ar& make_nvp("triggerProfile", v.triggerProfile);
    }
    if (version >= 6) {
        ar& make_nvp("gvEventDuration", v.gvEventDuration);
        ar& make_nvp("gvReductionFactor", v.gvReductionFactor);
    }
    if (version >= 7) {
        ar& make_nvp("gvEventNo", v.gvEventNo);
        ar& make_nvp("gvTriggerNo", v.gvTriggerNo);
        ar& make_nvp("gvEventName", v.gvEventName);
    }
}

VM_INSTANTIATE_SERIALIZE(TriggerInfo)

#include "core/types/TriggerInfo.hpp"

namespace {

template <class T>
void resetIfDiffers(T& mine, const T& theirs, const T& neutral) {
    if (mine != theirs) {
        mine = neutral;
    }
}

template <class T>
void clearIfDiffers(std::optional<T>& mine, const std::optional<T>& theirs) {
    if (mine != theirs) {
        mine.reset();
    }
}

}  // namespace

bool TriggerInfo::operator==(const TriggerInfo& o) const {
    return triggerChannel == o.triggerChannel && triggerMode == o.triggerMode &&
           triggerSource == o.triggerSource && triggerOctSource == o.triggerOctSource &&
           triggerLevel == o.triggerLevel && vecTriggerLevel == o.vecTriggerLevel &&
           triggerPre == o.triggerPre && triggerPost == o.triggerPost && triggerGrad == o.triggerGrad &&
           triggerOnMarker == o.triggerOnMarker && triggerPeriod == o.triggerPeriod &&
           triggerFilter == o.triggerFilter && recordingMode == o.recordingMode &&
           triggerDecay == o.triggerDecay && conditionFlags1 == o.conditionFlags1 &&
           conditionFlags2 == o.conditionFlags2 && triggerProfile == o.triggerProfile &&
           gvEventDuration == o.gvEventDuration && gvReductionFactor == o.gvReductionFactor &&
           gvEventNo == o.gvEventNo && gvTriggerNo == o.gvTriggerNo && gvEventName == o.gvEventName;
}

bool TriggerInfo::restrictToCommon(const TriggerInfo& o) {
    resetIfDiffers(triggerChannel, o.triggerChannel, 1);
    resetIfDiffers(triggerMode, o.triggerMode, 0);
    resetIfDiffers(triggerSource, o.triggerSource, -1);
    resetIfDiffers(triggerOctSource, o.triggerOctSource, 0);
    resetIfDiffers(triggerLevel, o.triggerLevel, Db10());
    resetIfDiffers(vecTriggerLevel, o.vecTriggerLevel, Db10());
    resetIfDiffers(triggerPre, o.triggerPre, 0);
    resetIfDiffers(triggerPost, o.triggerPost, 0);
    resetIfDiffers(triggerGrad, o.triggerGrad, 0);
    clearIfDiffers(triggerOnMarker, o.triggerOnMarker);
    clearIfDiffers(triggerPeriod, o.triggerPeriod);
    clearIfDiffers(triggerFilter, o.triggerFilter);
    clearIfDiffers(recordingMode, o.recordingMode);
    clearIfDiffers(triggerDecay, o.triggerDecay);
    clearIfDiffers(conditionFlags1, o.conditionFlags1);
    clearIfDiffers(conditionFlags2, o.conditionFlags2);
    clearIfDiffers(triggerProfile, o.triggerProfile);
    clearIfDiffers(gvEventDuration, o.gvEventDuration);
    clearIfDiffers(gvReductionFactor, o.gvReductionFactor);
    clearIfDiffers(gvEventNo, o.gvEventNo);
    clearIfDiffers(gvTriggerNo, o.gvTriggerNo);
    clearIfDiffers(gvEventName, o.gvEventName);
    return true;
}

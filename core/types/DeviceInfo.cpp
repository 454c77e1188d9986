#include "core/types/DeviceInfo.hpp"

#include <algorithm>

namespace {

template <class T>
void clearWhenDiffers(std::vector<T>& mine, const std::vector<T>& theirs) {
    if (mine != theirs) {
        mine.clear();
    }
}

}  // namespace

bool DeviceInfo::restrictToCommon(const DeviceInfo& o) {
    numberOfProfiles = std::max(numberOfProfiles, o.numberOfProfiles);
    numberOfChannels = std::max(numberOfChannels, o.numberOfChannels);
    numberOfSpectrum = std::max(numberOfSpectrum, o.numberOfSpectrum);

    // Levels measured against different references cannot be shown together.
    if (refLev != o.refLev) {
        return false;
    }

    auto bitsDiffer = [&](std::uint32_t bit) { return (featuresMask & bit) != (o.featuresMask & bit); };
    auto keepWhenSame = [&](std::uint32_t bit, bool same) {
        if (bitsDiffer(bit) || !same) {
            featuresMask &= ~bit;
        }
    };

    keepWhenSame(triggerInfoBit, triggerInfo == o.triggerInfo);
    keepWhenSame(measureTriggerInfoBit, measureTriggerInfo == o.measureTriggerInfo);
    keepWhenSame(recorderTriggerInfoBit, recorderTriggerInfo == o.recorderTriggerInfo);
    keepWhenSame(loggerTriggerInfoBit, loggerTriggerInfo == o.loggerTriggerInfo);

    if (triggersPerProfile != o.triggersPerProfile || profileTriggers != o.profileTriggers) {
        triggersPerProfile = 0;
        profileTriggers.clear();
    }
    if (triggersPerSpectrum != o.triggersPerSpectrum || spectrumTriggers != o.spectrumTriggers) {
        triggersPerSpectrum = 0;
        spectrumTriggers.clear();
    }
    clearWhenDiffers(critLineTriggers, o.critLineTriggers);
    clearWhenDiffers(octCritLineTriggers, o.octCritLineTriggers);
    clearWhenDiffers(vectorTriggers, o.vectorTriggers);
    clearWhenDiffers(userFilters, o.userFilters);
    if (userText != o.userText) {
        userText.clear();
    }

    if (bitsDiffer(eventInfoBit) || eventInfo != o.eventInfo) {
        if ((featuresMask & eventInfoBit) != 0) {
            // An event setup that cannot be fully combined still describes the recordings it has.
            eventInfo.restrictToCommon(o.eventInfo);
        } else {
            featuresMask |= eventInfoBit;
            eventInfo = o.eventInfo;
        }
    }

    if (bitsDiffer(waveInfoBit) || waveInfo != o.waveInfo) {
        if ((featuresMask & waveInfoBit) == 0) {
            featuresMask |= waveInfoBit;
            waveInfo = o.waveInfo;
        } else if (!waveInfo.restrictToCommon(o.waveInfo)) {
            return false;
        }
    }

    featuresMask |= o.featuresMask & anyFeatureBit;

    keepWhenSame(mireInfoBit, mireInfo == o.mireInfo);
    keepWhenSame(extIOInfoBit, extIOInfo == o.extIOInfo);
    keepWhenSame(gpsInfoStartBit, gpsInfoStart == o.gpsInfoStart);
    keepWhenSame(gpsInfoStopBit, gpsInfoStop == o.gpsInfoStop);
    keepWhenSame(gpsLastSyncTimeBit, gpsLastSyncTime == o.gpsLastSyncTime);
    keepWhenSame(sharedFeatureBit, true);
    return true;
}

#include "core/types/SettingsCompare.hpp"

#include <cstddef>

#include "core/types/FileInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

constexpr std::uint32_t deviceAnyFeatureBit = 0x1000;  // kept where either setup has it: not compared
constexpr std::uint32_t measureMeteoBit = 0x4000;

bool devicesEqual(const DeviceInfo& a, const DeviceInfo& b, const SettingsCompareParams& p) {
    return (a.featuresMask & ~deviceAnyFeatureBit) == (b.featuresMask & ~deviceAnyFeatureBit) &&
           a.numberOfProfiles == b.numberOfProfiles && a.numberOfChannels == b.numberOfChannels &&
           a.numberOfSpectrum == b.numberOfSpectrum && a.refLev == b.refLev &&
           a.triggerInfo == b.triggerInfo && a.measureTriggerInfo == b.measureTriggerInfo &&
           a.recorderTriggerInfo == b.recorderTriggerInfo && a.loggerTriggerInfo == b.loggerTriggerInfo &&
           a.triggersPerProfile == b.triggersPerProfile && a.profileTriggers == b.profileTriggers &&
           a.triggersPerSpectrum == b.triggersPerSpectrum && a.spectrumTriggers == b.spectrumTriggers &&
           a.critLineTriggers == b.critLineTriggers && a.octCritLineTriggers == b.octCritLineTriggers &&
           a.vectorTriggers == b.vectorTriggers && a.waveInfo == b.waveInfo &&
           a.userFilters == b.userFilters && a.userText == b.userText && a.eventInfo == b.eventInfo &&
           a.mireInfo == b.mireInfo && a.extIOInfo == b.extIOInfo &&
           (p.ignoreGps || (a.gpsInfoStart == b.gpsInfoStart && a.gpsInfoStop == b.gpsInfoStop)) &&
           a.gpsLastSyncTime == b.gpsLastSyncTime;
}

bool totalsEqual(const TotalInfo& a, const TotalInfo& b, bool ignoreCalibration) {
    return a.filter == b.filter && a.vibFilter == b.vibFilter && a.totalValue == b.totalValue &&
           (ignoreCalibration || a.calFactor == b.calFactor);
}

bool channelsEqual(const ChannelInfo& a, const ChannelInfo& b, const SettingsCompareParams& p) {
    if (!(a.featuresMask == b.featuresMask && a.mode == b.mode && a.range == b.range &&
          a.rangeGainFactor == b.rangeGainFactor && a.waveRangeDb == b.waveRangeDb &&
          a.measInput == b.measInput && a.micInfo == b.micInfo && a.profilesInfo == b.profilesInfo &&
          a.octaves1_1InChannel == b.octaves1_1InChannel && a.octaves1_3InChannel == b.octaves1_3InChannel &&
          a.octaves1_6InChannel == b.octaves1_6InChannel &&
          a.octaves1_12InChannel == b.octaves1_12InChannel && a.spectrumInfo == b.spectrumInfo &&
          a.octaveHistogramInfo == b.octaveHistogramInfo && a.fftInChannel == b.fftInChannel &&
          a.envelopingInfo == b.envelopingInfo && a.waveInfo == b.waveInfo))
        return false;
    if (!p.ignoreCalibration &&
        !(a.calibrationInfo == b.calibrationInfo && a.preCalibrationInfo == b.preCalibrationInfo &&
          a.postCalibrationInfo == b.postCalibrationInfo))
        return false;
    if (a.totalValues.size() != b.totalValues.size())
        return false;
    for (std::size_t i = 0; i < a.totalValues.size(); ++i) {
        if (!totalsEqual(a.totalValues[i], b.totalValues[i], p.ignoreCalibration))
            return false;
    }
    return true;
}

bool measuresEqual(const MeasureInfo& a, const MeasureInfo& b, const SettingsCompareParams& p) {
    if (!((a.featuresMask & ~measureMeteoBit) == (b.featuresMask & ~measureMeteoBit) &&
          a.deviceFunction == b.deviceFunction && a.repCycle == b.repCycle &&
          (p.ignoreStartDelay || a.startDelayInfo == b.startDelayInfo) &&
          (p.ignoreIntTime || a.intTimeInfo == b.intTimeInfo) && a.loggerMeteo == b.loggerMeteo &&
          a.leqInt == b.leqInt && a.statInfo == b.statInfo && a.statDet == b.statDet &&
          a.statCycles == b.statCycles && a.doseMeterInfo == b.doseMeterInfo && a.rpmInfo == b.rpmInfo &&
          a.vibDoseInfo == b.vibDoseInfo && a.vibDoseInfo4_6 == b.vibDoseInfo4_6 &&
          a.vectorInfo == b.vectorInfo && a.vec1_3Info == b.vec1_3Info && a.vec4_6Info == b.vec4_6Info &&
          a.rt60Info == b.rt60Info && (p.ignoreMeteo || a.meteoInfo == b.meteoInfo) &&
          a.waveFormat == b.waveFormat && a.crossSpectInfo == b.crossSpectInfo &&
          a.soundIntensityInfo == b.soundIntensityInfo && a.summaryResLoggerMask == b.summaryResLoggerMask &&
          a.voltageInput == b.voltageInput && a.seatInfo == b.seatInfo &&
          a.loggerSplitInfo == b.loggerSplitInfo && a.stipaInfo == b.stipaInfo &&
          a.pauseInfo == b.pauseInfo && a.oscilloscopeInfo == b.oscilloscopeInfo &&
          a.gvFFTMode == b.gvFFTMode && a.gvFFTPretrigger == b.gvFFTPretrigger &&
          a.gvDominantFreqLogger == b.gvDominantFreqLogger && a.gvStandard == b.gvStandard &&
          a.gvBuildingType == b.gvBuildingType && a.gvBuildingTypeInfo == b.gvBuildingTypeInfo &&
          a.gvSoundEnabled == b.gvSoundEnabled && a.rollingTime1 == b.rollingTime1 &&
          a.rollingTime2 == b.rollingTime2 && a.pressForceMode == b.pressForceMode &&
          a.leqLFFreqRange == b.leqLFFreqRange && a.startSync == b.startSync &&
          a.splitCycles == b.splitCycles && a.dayTimeLimits == b.dayTimeLimits &&
          a.kurtosisPeriod == b.kurtosisPeriod && a.fileTimeZone == b.fileTimeZone))
        return false;
    if (a.channelsInfo.size() != b.channelsInfo.size())
        return false;
    auto ia = a.channelsInfo.begin();
    for (auto ib = b.channelsInfo.begin(); ib != b.channelsInfo.end(); ++ia, ++ib) {
        if (!channelsEqual(*ia, *ib, p))
            return false;
    }
    return true;
}

bool isLogger(const FileInfo::FileType& t) {
    return t.type == FileInfo::FileType::Logger;
}

bool isResultOrReport(const FileInfo::FileType& t) {
    return t.type == FileInfo::FileType::Result || t.type == FileInfo::FileType::Report;
}

DateTime startTime(const SettingsInfo& s) {
    return s.measureInfo.realMeasDateTime ? *s.measureInfo.realMeasDateTime : s.measureInfo.measureDateTime;
}

}  // namespace

bool settingsEqual(const SettingsInfo& a, const SettingsInfo& b, const SettingsCompareParams& params) {
    if (a.features != b.features || !(a.unitInfo == b.unitInfo) ||
        !devicesEqual(a.deviceInfo, b.deviceInfo, params) ||
        !measuresEqual(a.measureInfo, b.measureInfo, params))
        return false;
    if (a.fileType && b.fileType) {
        const bool loggerAgainstResult = (isLogger(*a.fileType) && isResultOrReport(*b.fileType)) ||
                                         (isLogger(*b.fileType) && isResultOrReport(*a.fileType));
        if (loggerAgainstResult)
            return false;
    }
    if (a.sourceWaveName.empty() == b.sourceWaveName.empty() && a.sourceWaveName != b.sourceWaveName)
        return false;
    return true;
}

bool sameMeasurement(const SettingsInfo& a, const SettingsInfo& b) {
    return startTime(a) == startTime(b) && a.measureInfo.measureDateTime == b.measureInfo.measureDateTime &&
           a.measureInfo.bufStep == b.measureInfo.bufStep && settingsEqual(a, b);
}

bool sameInstrumentFile(const SettingsInfo& a, const FileInfo& fileA, const SettingsInfo& b,
                        const FileInfo& fileB) {
    SettingsCompareParams meteo;
    meteo.ignoreMeteo = true;
    return (a.measureInfo.measureDateTime == b.measureInfo.measureDateTime || fileA.date == fileB.date) &&
           a.measureInfo.bufStep == b.measureInfo.bufStep && settingsEqual(a, b, meteo);
}

bool SettingsCompareUserParams::compare(const SettingsInfo& a, const SettingsInfo& b) const {
    return settingsEqual(a, b, params);
}

bool SettingsCompareUserParamsWithLoggerStep::compare(const SettingsInfo& a, const SettingsInfo& b) const {
    // The step first: it is the cheap test and the one that most often differs.
    return a.measureInfo.bufStep == b.measureInfo.bufStep && SettingsCompareUserParams::compare(a, b);
}

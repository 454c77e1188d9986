#include "core/engine/FuncParams.hpp"

namespace {

// An empty pointer equals only an empty one; records are compared by content.
template <class T>
bool sameRecord(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (!a || !b)
        return !a && !b;
    return a == b || *a == *b;
}

bool sameSettings(const std::shared_ptr<SettingsInfo>& a, const std::shared_ptr<SettingsInfo>& b) {
    return sameRecord(a, b);
}

}  // namespace

DateTime FuncParams::timeOfDay(int hours, int minutes) {
    DateTime t;
    t.SetDays((hours * 60.0 + minutes) / 1440.0);
    return t;
}

std::wstring FuncParams::StatsParams::defaultLnText() {
    std::wstring text;
    for (int n = 1; n <= 99; ++n) {
        if (n > 1)
            text += L';';
        const bool selected = n == 1 || n == 95 || n % 10 == 0;
        text += selected ? L'1' : L'0';
    }
    return text;
}

FuncParams::FuncParams() {
    initDefaults();
}

void FuncParams::initDefaults() {
    sourceModuleType = 4;
    measurementTime = DateTimeSpan(0);
    exposureTime = DateTimeSpan(4 * 3600000LL);
    referenceTime = DateTimeSpan(8 * 3600000LL);
    bCumulate = false;
    interval = DateTimeSpan(0);
    nOctavesType = 0;
    wndType = 0;
    bInBlocks = false;
    bChan13 = false;
    bChan46 = false;
}

bool FuncParams::operator==(const FuncParams& o) const {
    const bool values =
        nExchangeRate == o.nExchangeRate && bExposureTime == o.bExposureTime &&
        sourceFuncSeqInfoOpt == o.sourceFuncSeqInfoOpt && dStandardDevOpt == o.dStandardDevOpt &&
        loggerDoseCalcSourceSeqInfo == o.loggerDoseCalcSourceSeqInfo &&
        parentSourceFuncSeqInfoList == o.parentSourceFuncSeqInfoList && mergeSources == o.mergeSources &&
        bChan13 == o.bChan13 && bChan46 == o.bChan46 && spectInfo == o.spectInfo &&
        sourceModuleType == o.sourceModuleType && nOctavesType == o.nOctavesType && wndType == o.wndType &&
        measurementTime == o.measurementTime && exposureTime == o.exposureTime && bCumulate == o.bCumulate &&
        timeRange == o.timeRange && timeRangeSrcFunc == o.timeRangeSrcFunc && interval == o.interval &&
        markerName == o.markerName && referenceTime == o.referenceTime && timeRangeInfo == o.timeRangeInfo &&
        bInBlocks == o.bInBlocks && sourceFuncSeqInfoUnused == o.sourceFuncSeqInfoUnused &&
        vdoseSourceSeqInfo == o.vdoseSourceSeqInfo && mainResultsSR == o.mainResultsSR &&
        intervalStart == o.intervalStart && intervalStop == o.intervalStop;
    return values && sameRecord(pEavElvParams, o.pEavElvParams) &&
           sameRecord(pVectorParams, o.pVectorParams) && sameRecord(pLdenParams, o.pLdenParams) &&
           sameRecord(pLdnParams, o.pLdnParams) && sameRecord(pLdParams, o.pLdParams) &&
           sameRecord(pLeParams, o.pLeParams) && sameRecord(pLnParams, o.pLnParams) &&
           sameRecord(pImpulsivityParams, o.pImpulsivityParams) &&
           sameRecord(pTonalityParams, o.pTonalityParams) &&
           sameRecord(pTonalitySimpleParams, o.pTonalitySimpleParams) &&
           sameRecord(pTonalityLoggerParams, o.pTonalityLoggerParams) &&
           sameRecord(pPeakDetParams, o.pPeakDetParams) && sameRecord(pHarmDetParams, o.pHarmDetParams) &&
           sameRecord(pStatsParams, o.pStatsParams) && sameRecord(pSelParams, o.pSelParams) &&
           sameRecord(pRt60Params, o.pRt60Params) &&
           sameRecord(pSoundInsulationParams, o.pSoundInsulationParams) &&
           sameRecord(pCrossSpectrumParams, o.pCrossSpectrumParams) &&
           sameRecord(pAcousticDoseParams, o.pAcousticDoseParams) && sameRecord(pPctcParams, o.pPctcParams) &&
           sameRecord(pPctpParams, o.pPctpParams) && sameRecord(pLeqParams, o.pLeqParams) &&
           sameRecord(pOctavesCompParams, o.pOctavesCompParams) &&
           sameRecord(pFFTCompParams, o.pFFTCompParams) && sameRecord(pNRParams, o.pNRParams) &&
           sameRecord(pNCParams, o.pNCParams) && sameRecord(pFilterRecalcParams, o.pFilterRecalcParams) &&
           sameRecord(pFilterRecalcLoggerParams, o.pFilterRecalcLoggerParams) &&
           sameRecord(pAeqParams, o.pAeqParams) && sameRecord(pLvajParams, o.pLvajParams) &&
           sameRecord(pMarkerParams, o.pMarkerParams) &&
           sameRecord(pOctavesCompLoggerParams, o.pOctavesCompLoggerParams) &&
           sameRecord(pEpnlParams, o.pEpnlParams) && sameRecord(pPnlParams, o.pPnlParams) &&
           sameRecord(pPnltParams, o.pPnltParams) && sameRecord(pWecpnlParams, o.pWecpnlParams) &&
           sameRecord(pLrParams, o.pLrParams) && sameRecord(pBandRecalcParams, o.pBandRecalcParams) &&
           sameRecord(pBandRecalcLoggerParams, o.pBandRecalcLoggerParams) &&
           sameRecord(pBandRecalcFFTParams, o.pBandRecalcFFTParams) &&
           sameRecord(pBandRecalcLoggerFFTParams, o.pBandRecalcLoggerFFTParams) &&
           sameSettings(pSettInfo, o.pSettInfo);
}

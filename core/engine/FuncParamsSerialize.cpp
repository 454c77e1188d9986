#include "core/engine/FuncParamsSerialize.hpp"

#include <boost/serialization/list.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/SettingsInfoSerialize.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/TimeRangeSerialize.hpp"

using boost::serialization::make_nvp;

template <class Archive>
void serialize(Archive& ar, SmoothingParams& v, const unsigned) {
    ar& make_nvp("enabled", v.enabled);
    ar& make_nvp("samples", v.samples);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::EavElvParams& v, const unsigned) {
    ar& make_nvp("dHAEAV", v.dHAEAV);
    ar& make_nvp("dHAELV", v.dHAELV);
    ar& make_nvp("dWBEAV", v.dWBEAV);
    ar& make_nvp("dWBELV", v.dWBELV);
    ar& make_nvp("bWBEAVs2", v.bWBEAVs2);
    ar& make_nvp("bWBELVs2", v.bWBELVs2);
    ar& make_nvp("vibDoseStandard", v.vibDoseStandard);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::VectorParams& v, const unsigned version) {
    ar& make_nvp("dVectorFactor1", v.dVectorFactor1);
    ar& make_nvp("dVectorFactor2", v.dVectorFactor2);
    ar& make_nvp("dVectorFactor3", v.dVectorFactor3);
    ar& make_nvp("dVectorFactor4", v.dVectorFactor4);
    ar& make_nvp("bVectorFactor1", v.bVectorFactor1);
    ar& make_nvp("bVectorFactor2", v.bVectorFactor2);
    ar& make_nvp("bVectorFactor3", v.bVectorFactor3);
    ar& make_nvp("bVectorFactor4", v.bVectorFactor4);
    if (version >= 1) {
        ar& make_nvp("dVectorFactor5", v.dVectorFactor5);
        ar& make_nvp("dVectorFactor6", v.dVectorFactor6);
        ar& make_nvp("bVectorFactor5", v.bVectorFactor5);
        ar& make_nvp("bVectorFactor6", v.bVectorFactor6);
    }
}

namespace {

// The SEL flags that the day, evening and night records gained in versions 1 and 2.
template <class Archive, class R>
void selFlags(Archive& ar, R& v, const unsigned version) {
    if (version >= 1)
        ar& make_nvp("bCalcUsingSel", v.bCalcUsingSel);
    if (version >= 2)
        ar& make_nvp("bShowSelFunc", v.bShowSelFunc);
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, FuncParams::LdenParams& v, const unsigned version) {
    ar& make_nvp("dayTime", v.dayTime);
    ar& make_nvp("eveningTime", v.eveningTime);
    ar& make_nvp("nightTime", v.nightTime);
    ar& make_nvp("dEveningPenaltyFactor", v.dEveningPenaltyFactor);
    ar& make_nvp("dNightPenaltyFactor", v.dNightPenaltyFactor);
    ar& make_nvp("bReferenceTime", v.bReferenceTime);
    ar& make_nvp("referenceTimeDay", v.referenceTimeDay);
    ar& make_nvp("referenceTimeEvening", v.referenceTimeEvening);
    ar& make_nvp("referenceTimeNight", v.referenceTimeNight);
    ar& make_nvp("dReferenceLevel", v.dReferenceLevel);
    selFlags(ar, v, version);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::LdnParams& v, const unsigned version) {
    ar& make_nvp("dayTime", v.dayTime);
    ar& make_nvp("nightTime", v.nightTime);
    ar& make_nvp("dNightPenaltyFactor", v.dNightPenaltyFactor);
    ar& make_nvp("bReferenceTime", v.bReferenceTime);
    ar& make_nvp("referenceTimeDay", v.referenceTimeDay);
    ar& make_nvp("referenceTimeNight", v.referenceTimeNight);
    ar& make_nvp("dReferenceLevel", v.dReferenceLevel);
    selFlags(ar, v, version);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::LdParams& v, const unsigned version) {
    ar& make_nvp("dayTime", v.dayTime);
    ar& make_nvp("dayTimeStart", v.dayTimeStart);
    ar& make_nvp("dayTimeEnd", v.dayTimeEnd);
    ar& make_nvp("bReferenceTime", v.bReferenceTime);
    ar& make_nvp("referenceTimeDay", v.referenceTimeDay);
    ar& make_nvp("dReferenceLevel", v.dReferenceLevel);
    selFlags(ar, v, version);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::LeParams& v, const unsigned version) {
    ar& make_nvp("eveningTime", v.eveningTime);
    ar& make_nvp("eveningTimeStart", v.eveningTimeStart);
    ar& make_nvp("eveningTimeEnd", v.eveningTimeEnd);
    ar& make_nvp("dEveningPenaltyFactor", v.dEveningPenaltyFactor);
    ar& make_nvp("bReferenceTime", v.bReferenceTime);
    ar& make_nvp("referenceTimeEvening", v.referenceTimeEvening);
    ar& make_nvp("dReferenceLevel", v.dReferenceLevel);
    selFlags(ar, v, version);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::LnParams& v, const unsigned version) {
    ar& make_nvp("nightTime", v.nightTime);
    ar& make_nvp("nightTimeStart", v.nightTimeStart);
    ar& make_nvp("nightTimeEnd", v.nightTimeEnd);
    ar& make_nvp("dNightPenaltyFactor", v.dNightPenaltyFactor);
    ar& make_nvp("bReferenceTime", v.bReferenceTime);
    ar& make_nvp("referenceTimeNight", v.referenceTimeNight);
    ar& make_nvp("dReferenceLevel", v.dReferenceLevel);
    selFlags(ar, v, version);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::ImpulsivityParams& v, const unsigned version) {
    ar& make_nvp("bShowImpulsesInTable", v.bShowImpulsesInTable);
    ar& make_nvp("bSignalIsImpulsive", v.bSignalIsImpulsive);
    if (version >= 1) {
        ar& make_nvp("nImpulses", v.nImpulses);
        ar& make_nvp("sImpulsesInfo", v.sImpulsesInfo);
        ar& make_nvp("nKIFactor", v.nKIFactor);
    }
}

template <class Archive>
void serialize(Archive& ar, FuncParams::TonalityParams& v, const unsigned) {
    ar& make_nvp("nMaxToneBand", v.nMaxToneBand);
    ar& make_nvp("nRegressionRange", v.nRegressionRange);
    ar& make_nvp("dToneSeek", v.dToneSeek);
    ar& make_nvp("dToneBand", v.dToneBand);
    ar& make_nvp("nTonalityStandard", v.nTonalityStandard);
    ar& make_nvp("nKBFactor", v.nKBFactor);
    ar& make_nvp("dPenaltyFactor", v.dPenaltyFactor);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::TonalitySimpleParams& v, const unsigned version) {
    ar& make_nvp("nKBFactor", v.nKBFactor);
    if (version >= 1) {
        ar& make_nvp("bDualBandTonality", v.bDualBandTonality);
        ar& make_nvp("dMaxDiffBetweenBands", v.dMaxDiffBetweenBands);
    }
    if (version >= 2)
        ar& make_nvp("bDualBandFound", v.bDualBandFound);
    if (version >= 3) {
        ar& make_nvp("leqAvgIntervalOpt", v.leqAvgIntervalOpt);
        ar& make_nvp("bTonStationarityOpt", v.bTonStationarityOpt);
        ar& make_nvp("nTonStationarityOpt", v.nTonStationarityOpt);
    }
    if (version >= 4)
        ar& make_nvp("nKTFactor", v.nKTFactor);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::TonalityLoggerParams& v, const unsigned version) {
    ar& make_nvp("leqAvgInterval", v.leqAvgInterval);
    if (version >= 1) {
        ar& make_nvp("bTonStationarity", v.bTonStationarity);
        ar& make_nvp("nTonStationarity", v.nTonStationarity);
    }
}

template <class Archive>
void serialize(Archive& ar, FuncParams::PeakDetParams& v, const unsigned) {
    ar& make_nvp("dFFTPeakDetCriterion", v.dFFTPeakDetCriterion);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::HarmDetParams& v, const unsigned) {
    ar& make_nvp("dHarmDetCriterion", v.dHarmDetCriterion);
    ar& make_nvp("dRefPeakFreq", v.dRefPeakFreq);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::StatsParams& v, const unsigned version) {
    ar& make_nvp("bCalcStatsInTimePeriod", v.bCalcStatsInTimePeriod);
    ar& make_nvp("statsStartTime", v.statsStartTime);
    ar& make_nvp("statsStopTime", v.statsStopTime);
    ar& make_nvp("statsTimeRange", v.statsTimeRange);
    if (version >= 1) {
        ar& make_nvp("vLn", v.vLn);
        ar& make_nvp("sLnStr", v.sLnStr);
    }
    if (version >= 2) {
        ar& make_nvp("bStatsInIntervals", v.bStatsInIntervals);
        ar& make_nvp("bottomClass", v.bottomClass);
        ar& make_nvp("upperClass", v.upperClass);
    }
}

template <class Archive>
void serialize(Archive& ar, FuncParams::SelParams& v, const unsigned version) {
    ar& make_nvp("bCalcSelInTimePeriod", v.bCalcSelInTimePeriod);
    ar& make_nvp("selStartTime", v.selStartTime);
    ar& make_nvp("selStopTime", v.selStopTime);
    ar& make_nvp("selTimeRange", v.selTimeRange);
    if (version >= 1)
        ar& make_nvp("bCalcAvgSel", v.bCalcAvgSel);
    if (version >= 2) {
        ar& make_nvp("bLdUsingSel", v.bLdUsingSel);
        ar& make_nvp("bLeUsingSel", v.bLeUsingSel);
        ar& make_nvp("bLnUsingSel", v.bLnUsingSel);
    }
}

template <class Archive>
void serialize(Archive& ar, FuncParams::Rt60Params& v, const unsigned version) {
    ar& make_nvp("bEdt", v.bEdt);
    ar& make_nvp("bRt20", v.bRt20);
    ar& make_nvp("bRt30", v.bRt30);
    ar& make_nvp("bRtUser", v.bRtUser);
    ar& make_nvp("smoothingParams", v.smoothingParams);
    if (version >= 1)
        ar& make_nvp("nRt60Method", v.nRt60Method);
    if (version >= 2)
        ar& make_nvp("bSmoothingChanged", v.bSmoothingChanged);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::SoundInsulationParams& v, const unsigned version) {
    ar& make_nvp("bRTFromInstrument", v.bRTFromInstrument);
    ar& make_nvp("bRTFromLogger", v.bRTFromLogger);
    ar& make_nvp("bRTUserDefined", v.bRTUserDefined);
    ar& make_nvp("sSourceRoomId", v.sSourceRoomId);
    ar& make_nvp("sReceivingRoomId", v.sReceivingRoomId);
    ar& make_nvp("dSourceRoomVolume", v.dSourceRoomVolume);
    ar& make_nvp("dSourceRoomAreaOpt", v.dSourceRoomAreaOpt);
    ar& make_nvp("dSourceTemperatureOpt", v.dSourceTemperatureOpt);
    ar& make_nvp("dSourceHumidityOpt", v.dSourceHumidityOpt);
    ar& make_nvp("sSourceDescriptionOpt", v.sSourceDescriptionOpt);
    ar& make_nvp("dReceivingRoomVolume", v.dReceivingRoomVolume);
    ar& make_nvp("dReceivingRoomAreaOpt", v.dReceivingRoomAreaOpt);
    ar& make_nvp("dReceivingTemperatureOpt", v.dReceivingTemperatureOpt);
    ar& make_nvp("dReceivingHumidityOpt", v.dReceivingHumidityOpt);
    ar& make_nvp("sReceivingDescriptionOpt", v.sReceivingDescriptionOpt);
    ar& make_nvp("sDwellingName", v.sDwellingName);
    ar& make_nvp("dDwellingArea", v.dDwellingArea);
    ar& make_nvp("dDwellingSpecificWeightOpt", v.dDwellingSpecificWeightOpt);
    ar& make_nvp("sDwellingDescriptionOpt", v.sDwellingDescriptionOpt);
    ar& make_nvp("bNoSoundInsulationData", v.bNoSoundInsulationData);
    ar& make_nvp("sSoundInsulationResults", v.sSoundInsulationResults);
    ar& make_nvp("insulation_rA1", v.insulation_rA1);
    ar& make_nvp("insulation_rA2", v.insulation_rA2);
    ar& make_nvp("insulation_rw", v.insulation_rw);
    ar& make_nvp("insulation_c100_3150", v.insulation_c100_3150);
    ar& make_nvp("insulation_ctr100_3150", v.insulation_ctr100_3150);
    ar& make_nvp("insulation_c100_5000", v.insulation_c100_5000);
    ar& make_nvp("insulation_ctr100_5000", v.insulation_ctr100_5000);
    ar& make_nvp("insulation_c50_5000", v.insulation_c50_5000);
    ar& make_nvp("insulation_ctr50_5000", v.insulation_ctr50_5000);
    ar& make_nvp("insulation_c50_2500", v.insulation_c50_2500);
    ar& make_nvp("insulation_c100_2500", v.insulation_c100_2500);
    if (version >= 1) {
        ar& make_nvp("vSourceRoomFiles", v.vSourceRoomFiles);
        ar& make_nvp("vReceivingRoomFiles", v.vReceivingRoomFiles);
        ar& make_nvp("vBackgroundFiles", v.vBackgroundFiles);
        ar& make_nvp("vRt60Files", v.vRt60Files);
    }
    if (version >= 2) {
        ar& make_nvp("insulation_c50_3150", v.insulation_c50_3150);
        ar& make_nvp("insulation_ctr50_3150", v.insulation_ctr50_3150);
    }
    if (version >= 3) {
        ar& make_nvp("insulation_c125_2000", v.insulation_c125_2000);
        ar& make_nvp("insulation_ctr125_2000", v.insulation_ctr125_2000);
        ar& make_nvp("insulation_c63_2000", v.insulation_c63_2000);
        ar& make_nvp("insulation_ctr63_2000", v.insulation_ctr63_2000);
        ar& make_nvp("insulation_c63_4000", v.insulation_c63_4000);
        ar& make_nvp("insulation_ctr63_4000", v.insulation_ctr63_4000);
        ar& make_nvp("insulation_c125_4000", v.insulation_c125_4000);
        ar& make_nvp("insulation_ctr125_4000", v.insulation_ctr125_4000);
        ar& make_nvp("insulation_dnw", v.insulation_dnw);
        ar& make_nvp("insulation_dntw", v.insulation_dntw);
        ar& make_nvp("insulation_lnw", v.insulation_lnw);
        ar& make_nvp("insulation_lntw", v.insulation_lntw);
    }
    if (version >= 4)
        ar& make_nvp("insulation_r45w", v.insulation_r45w);
    if (version >= 5) {
        ar& make_nvp("insulation_d2mnw", v.insulation_d2mnw);
        ar& make_nvp("insulation_d2mntw", v.insulation_d2mntw);
    }
}

template <class Archive>
void serialize(Archive& ar, FuncParams::CrossSpectrumParams& v, const unsigned) {
    ar& make_nvp("dwCrossSpectrum", v.dwCrossSpectrum);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::AcousticDoseParams& v, const unsigned) {
    ar& make_nvp("dThresholdLevel", v.dThresholdLevel);
    ar& make_nvp("dCriterionLevel", v.dCriterionLevel);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::PctcParams& v, const unsigned) {
    ar& make_nvp("dThresholdLevel", v.dThresholdLevel);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::PctpParams& v, const unsigned) {
    ar& make_nvp("dThresholdLevel", v.dThresholdLevel);
    ar& make_nvp("integrationPeriod", v.integrationPeriod);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::LeqParams& v, const unsigned version) {
    ar& make_nvp("bCalcUsingSel", v.bCalcUsingSel);
    ar& make_nvp("bReferenceTime", v.bReferenceTime);
    ar& make_nvp("referenceTime", v.referenceTime);
    ar& make_nvp("dReferenceLevel", v.dReferenceLevel);
    if (version >= 1) {
        ar& make_nvp("bMovingWindow", v.bMovingWindow);
        ar& make_nvp("window", v.window);
        ar& make_nvp("bUseRefLevelWnd", v.bUseRefLevelWnd);
        ar& make_nvp("dRefLevelWnd", v.dRefLevelWnd);
        ar& make_nvp("bShowMinWnd", v.bShowMinWnd);
        ar& make_nvp("bShowMaxWnd", v.bShowMaxWnd);
    }
    if (version >= 2) {
        ar& make_nvp("nLeqMode", v.nLeqMode);
        ar& make_nvp("bContOverMissVal", v.bContOverMissVal);
    }
    if (version >= 3) {
        ar& make_nvp("bContOverBreaks", v.bContOverBreaks);
        ar& make_nvp("maxBreak", v.maxBreak);
    }
}

template <class Archive>
void serialize(Archive& ar, FuncParams::SpectrumCompParams& v, const unsigned) {
    ar& make_nvp("spectrum1SeqInfo", v.spectrum1SeqInfo);
    ar& make_nvp("spectrum2SeqInfo", v.spectrum2SeqInfo);
    ar& make_nvp("nCompMethod", v.nCompMethod);
    ar& make_nvp("bCalcTotals", v.bCalcTotals);
    ar& make_nvp("bIsSLM", v.bIsSLM);
    ar& make_nvp("nSpectrum1Index", v.nSpectrum1Index);
    ar& make_nvp("nSpectrum2Index", v.nSpectrum2Index);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::NRParams& v, const unsigned) {
    ar& make_nvp("nNRResult", v.nNRResult);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::NCParams& v, const unsigned) {
    ar& make_nvp("nNCResult", v.nNCResult);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::FilterRecalcParams& v, const unsigned) {
    ar& make_nvp("spectrumSeqInfo", v.spectrumSeqInfo);
    ar& make_nvp("spectrumSpectInfo", v.spectrumSpectInfo);
    ar& make_nvp("nFilter", v.nFilter);
    ar& make_nvp("nSpectrumIndex", v.nSpectrumIndex);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::AeqParams& v, const unsigned) {
    ar& make_nvp("vAeqChannels", v.vAeqChannels);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::LvajParams& v, const unsigned) {
    ar& make_nvp("bSummaryRes", v.bSummaryRes);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::MarkerParams& v, const unsigned version) {
    ar& make_nvp("bTimePeriod", v.bTimePeriod);
    ar& make_nvp("startTime", v.startTime);
    ar& make_nvp("stopTime", v.stopTime);
    ar& make_nvp("bDayOfWeek", v.bDayOfWeek);
    ar& make_nvp("bMon", v.bMon);
    ar& make_nvp("bTue", v.bTue);
    ar& make_nvp("bWed", v.bWed);
    ar& make_nvp("bThu", v.bThu);
    ar& make_nvp("bFri", v.bFri);
    ar& make_nvp("bSat", v.bSat);
    ar& make_nvp("bSun", v.bSun);
    ar& make_nvp("bMonths", v.bMonths);
    ar& make_nvp("bJan", v.bJan);
    ar& make_nvp("bFeb", v.bFeb);
    ar& make_nvp("bMar", v.bMar);
    ar& make_nvp("bApr", v.bApr);
    ar& make_nvp("bMay", v.bMay);
    ar& make_nvp("bJun", v.bJun);
    ar& make_nvp("bJul", v.bJul);
    ar& make_nvp("bAug", v.bAug);
    ar& make_nvp("bSept", v.bSept);
    ar& make_nvp("bOct", v.bOct);
    ar& make_nvp("bNov", v.bNov);
    ar& make_nvp("bDec", v.bDec);
    ar& make_nvp("bDate", v.bDate);
    ar& make_nvp("dateStart", v.dateStart);
    ar& make_nvp("dateStop", v.dateStop);
    ar& make_nvp("sTriggerCondition", v.sTriggerCondition);
    ar& make_nvp("sPreTriggerCondition", v.sPreTriggerCondition);
    ar& make_nvp("sPostTriggerCondition", v.sPostTriggerCondition);
    ar& make_nvp("bMinDuration", v.bMinDuration);
    ar& make_nvp("bMaxDuration", v.bMaxDuration);
    ar& make_nvp("minDuration", v.minDuration);
    ar& make_nvp("maxDuration", v.maxDuration);
    if (version >= 1)
        ar& make_nvp("sPeriods", v.sPeriods);
}

namespace {

template <class Archive>
void appendixForm(Archive& ar, FuncParams::AppendixParams& v) {
    ar& make_nvp("bAppendix1", v.bAppendix1);
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, FuncParams::EpnlParams& v, const unsigned) {
    appendixForm(ar, v);
}
template <class Archive>
void serialize(Archive& ar, FuncParams::PnlParams& v, const unsigned) {
    appendixForm(ar, v);
}
template <class Archive>
void serialize(Archive& ar, FuncParams::PnltParams& v, const unsigned) {
    appendixForm(ar, v);
}
template <class Archive>
void serialize(Archive& ar, FuncParams::WecpnlParams& v, const unsigned) {
    appendixForm(ar, v);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::LrParams& v, const unsigned) {
    ar& make_nvp("window", v.window);
    ar& make_nvp("bShowMin", v.bShowMin);
    ar& make_nvp("bShowMax", v.bShowMax);
}

template <class Archive>
void serialize(Archive& ar, FuncParams::BandRecalcParams& v, const unsigned) {
    ar& make_nvp("spectrumSeqInfo", v.spectrumSeqInfo);
    ar& make_nvp("nDestSpectType", v.nDestSpectType);
    ar& make_nvp("nSpectrumIndex", v.nSpectrumIndex);
}

// The stored order differs from the member order; this order binds.
template <class Archive>
void serialize(Archive& ar, FuncParams& v, const unsigned version) {
    ar& make_nvp("sourceModuleType", v.sourceModuleType);
    ar& make_nvp("nExchangeRate", v.nExchangeRate);
    ar& make_nvp("measurementTime", v.measurementTime);
    ar& make_nvp("exposureTime", v.exposureTime);
    ar& make_nvp("referenceTime", v.referenceTime);
    ar& make_nvp("bCumulate", v.bCumulate);
    ar& make_nvp("timeRange", v.timeRange);
    ar& make_nvp("timeRangeSrcFunc", v.timeRangeSrcFunc);
    ar& make_nvp("interval", v.interval);
    ar& make_nvp("nOctavesType", v.nOctavesType);
    ar& make_nvp("wndType", v.wndType);
    ar& make_nvp("markerName", v.markerName);
    ar& make_nvp("bExposureTime", v.bExposureTime);
    if (version >= 1) {
        ar& make_nvp("pEavElvParams", v.pEavElvParams);
        ar& make_nvp("pVectorParams", v.pVectorParams);
        ar& make_nvp("pLdenParams", v.pLdenParams);
        ar& make_nvp("pLdnParams", v.pLdnParams);
        ar& make_nvp("pLdParams", v.pLdParams);
        ar& make_nvp("pLeParams", v.pLeParams);
        ar& make_nvp("pLnParams", v.pLnParams);
        ar& make_nvp("pImpulsivityParams", v.pImpulsivityParams);
        ar& make_nvp("pTonalityParams", v.pTonalityParams);
        ar& make_nvp("pTonalitySimpleParams", v.pTonalitySimpleParams);
        ar& make_nvp("pPeakDetParams", v.pPeakDetParams);
        ar& make_nvp("pHarmDetParams", v.pHarmDetParams);
        ar& make_nvp("pStatsParams", v.pStatsParams);
        ar& make_nvp("pSelParams", v.pSelParams);
        ar& make_nvp("pRt60Params", v.pRt60Params);
        ar& make_nvp("pSoundInsulationParams", v.pSoundInsulationParams);
        ar& make_nvp("pCrossSpectrumParams", v.pCrossSpectrumParams);
        ar& make_nvp("pAcousticDoseParams", v.pAcousticDoseParams);
        ar& make_nvp("pPctcParams", v.pPctcParams);
        ar& make_nvp("pPctpParams", v.pPctpParams);
        ar& make_nvp("pLeqParams", v.pLeqParams);
    }
    if (version >= 2)
        ar& make_nvp("pTonalityLoggerParams", v.pTonalityLoggerParams);
    if (version >= 3) {
        ar& make_nvp("timeRangeInfo", v.timeRangeInfo);
        ar& make_nvp("bInBlocks", v.bInBlocks);
    }
    if (version >= 4) {
        ar& make_nvp("pOctavesCompParams", v.pOctavesCompParams);
        ar& make_nvp("pFFTCompParams", v.pFFTCompParams);
        ar& make_nvp("pNRParams", v.pNRParams);
        ar& make_nvp("pNCParams", v.pNCParams);
        ar& make_nvp("pFilterRecalcParams", v.pFilterRecalcParams);
    }
    if (version >= 5)
        ar& make_nvp("pFilterRecalcLoggerParams", v.pFilterRecalcLoggerParams);
    if (version >= 6)
        ar& make_nvp("pAeqParams", v.pAeqParams);
    if (version >= 7)
        ar& make_nvp("sourceFuncSeqInfoUnused", v.sourceFuncSeqInfoUnused);
    if (version >= 8)
        ar& make_nvp("sourceFuncSeqInfoOpt", v.sourceFuncSeqInfoOpt);
    if (version >= 9)
        ar& make_nvp("pLvajParams", v.pLvajParams);
    if (version >= 10)
        ar& make_nvp("pMarkerParams", v.pMarkerParams);
    if (version >= 11)
        ar& make_nvp("dStandardDevOpt", v.dStandardDevOpt);
    if (version >= 12)
        ar& make_nvp("pOctavesCompLoggerParams", v.pOctavesCompLoggerParams);
    if (version >= 13)
        ar& make_nvp("vdoseSourceSeqInfo", v.vdoseSourceSeqInfo);
    if (version >= 14) {
        ar& make_nvp("pEpnlParams", v.pEpnlParams);
        ar& make_nvp("pPnlParams", v.pPnlParams);
        ar& make_nvp("pPnltParams", v.pPnltParams);
        ar& make_nvp("pWecpnlParams", v.pWecpnlParams);
    }
    // Version 15 added nothing.
    if (version >= 16) {
        ar& make_nvp("intervalStart", v.intervalStart);
        ar& make_nvp("intervalStop", v.intervalStop);
    }
    if (version >= 17)
        ar& make_nvp("loggerDoseCalcSourceSeqInfo", v.loggerDoseCalcSourceSeqInfo);
    if (version >= 18)
        ar& make_nvp("pLrParams", v.pLrParams);
    if (version >= 19) {
        ar& make_nvp("pBandRecalcParams", v.pBandRecalcParams);
        ar& make_nvp("pBandRecalcLoggerParams", v.pBandRecalcLoggerParams);
    }
    if (version >= 20)
        ar& make_nvp("parentSourceFuncSeqInfoList", v.parentSourceFuncSeqInfoList);
    if (version >= 21) {
        ar& make_nvp("pBandRecalcFFTParams", v.pBandRecalcFFTParams);
        ar& make_nvp("pBandRecalcLoggerFFTParams", v.pBandRecalcLoggerFFTParams);
    }
    if (version >= 22)
        ar& make_nvp("mergeSources", v.mergeSources);
    if (version >= 23) {
        ar& make_nvp("bChan13", v.bChan13);
        ar& make_nvp("bChan46", v.bChan46);
    }
    if (version >= 24)
        ar& make_nvp("spectInfo", v.spectInfo);
    if (version >= 25)
        ar& make_nvp("mainResultsSR", v.mainResultsSR);
    if (version >= 26)
        ar& make_nvp("pSettInfo", v.pSettInfo);
}

#define VM_FUNC_PARAMS_INSTANTIATE_ONE(T) VM_INSTANTIATE_SERIALIZE(T)
VM_FUNC_PARAMS_RECORDS(VM_FUNC_PARAMS_INSTANTIATE_ONE)

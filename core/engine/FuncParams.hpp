#pragma once
// The parameters with which a calculation produced a sequence or a result: the module, the exposure,
// reference and measurement times, the ranges and interval it covered, its sources, and one optional
// record per kind of calculation. Calculated sequences and results keep a copy.
//
// Copies share the nested parameter records (they are held through shared pointers), so a change made
// through one copy's record is seen by every copy; the value members are copied.

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/base/TimeRange.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/SpectrumInfo.hpp"

// Smoothing of decay data: on or off and the number of samples.
struct SmoothingParams {
    static constexpr unsigned int classVersion = 0;

    SmoothingParams() = default;
    explicit SmoothingParams(bool enabled) : enabled(enabled) {}

    bool enabled = true;
    std::int32_t samples = 7;

    friend bool operator==(const SmoothingParams&, const SmoothingParams&) = default;
};

class FuncParams {
public:
    static constexpr unsigned int classVersion = 26;

    // A time of day as it is stored: a DateTime on day 0.
    static DateTime timeOfDay(int hours, int minutes = 0);

    struct EavElvParams {
        static constexpr unsigned int classVersion = 0;
        double dHAEAV = 0.0;
        double dHAELV = 0.0;
        double dWBEAV = 0.0;
        double dWBELV = 0.0;
        bool bWBEAVs2 = false;
        bool bWBELVs2 = false;
        std::int32_t vibDoseStandard = 0;
        friend bool operator==(const EavElvParams&, const EavElvParams&) = default;
    };

    struct VectorParams {
        static constexpr unsigned int classVersion = 1;
        double dVectorFactor1 = 1.4;
        double dVectorFactor2 = 1.4;
        double dVectorFactor3 = 1.0;
        double dVectorFactor4 = 1.0;
        bool bVectorFactor1 = true;
        bool bVectorFactor2 = true;
        bool bVectorFactor3 = true;
        bool bVectorFactor4 = false;
        double dVectorFactor5 = 1.0;  // version 1
        double dVectorFactor6 = 1.0;  // version 1
        bool bVectorFactor5 = false;  // version 1
        bool bVectorFactor6 = false;  // version 1
        friend bool operator==(const VectorParams&, const VectorParams&) = default;
    };

    struct LdenParams {
        static constexpr unsigned int classVersion = 2;
        DateTime dayTime = timeOfDay(6);
        DateTime eveningTime = timeOfDay(18);
        DateTime nightTime = timeOfDay(22);
        double dEveningPenaltyFactor = 5.0;
        double dNightPenaltyFactor = 10.0;
        bool bReferenceTime = false;
        DateTimeSpan referenceTimeDay{12 * 3600000LL};
        DateTimeSpan referenceTimeEvening{4 * 3600000LL};
        DateTimeSpan referenceTimeNight{8 * 3600000LL};
        double dReferenceLevel = -40.0;
        bool bCalcUsingSel = false;  // version 1
        bool bShowSelFunc = false;   // version 2
        friend bool operator==(const LdenParams&, const LdenParams&) = default;
    };

    struct LdnParams {
        static constexpr unsigned int classVersion = 2;
        DateTime dayTime = timeOfDay(6);
        DateTime nightTime = timeOfDay(22);
        double dNightPenaltyFactor = 10.0;
        bool bReferenceTime = false;
        DateTimeSpan referenceTimeDay{16 * 3600000LL};
        DateTimeSpan referenceTimeNight{8 * 3600000LL};
        double dReferenceLevel = -40.0;
        bool bCalcUsingSel = false;  // version 1
        bool bShowSelFunc = false;   // version 2
        friend bool operator==(const LdnParams&, const LdnParams&) = default;
    };

    struct LdParams {
        static constexpr unsigned int classVersion = 2;
        DateTime dayTime = timeOfDay(6);
        DateTime dayTimeStart = timeOfDay(6);
        DateTime dayTimeEnd = timeOfDay(18);
        bool bReferenceTime = false;
        DateTimeSpan referenceTimeDay{12 * 3600000LL};
        double dReferenceLevel = -40.0;
        bool bCalcUsingSel = false;  // version 1
        bool bShowSelFunc = false;   // version 2
        friend bool operator==(const LdParams&, const LdParams&) = default;
    };

    struct LeParams {
        static constexpr unsigned int classVersion = 2;
        DateTime eveningTime = timeOfDay(18);
        DateTime eveningTimeStart = timeOfDay(18);
        DateTime eveningTimeEnd = timeOfDay(22);
        double dEveningPenaltyFactor = 5.0;
        bool bReferenceTime = false;
        DateTimeSpan referenceTimeEvening{4 * 3600000LL};
        double dReferenceLevel = -40.0;
        bool bCalcUsingSel = false;  // version 1
        bool bShowSelFunc = false;   // version 2
        friend bool operator==(const LeParams&, const LeParams&) = default;
    };

    struct LnParams {
        static constexpr unsigned int classVersion = 2;
        DateTime nightTime = timeOfDay(22);
        DateTime nightTimeStart = timeOfDay(22);
        DateTime nightTimeEnd = timeOfDay(6);
        double dNightPenaltyFactor = 10.0;
        bool bReferenceTime = false;
        DateTimeSpan referenceTimeNight{8 * 3600000LL};
        double dReferenceLevel = -40.0;
        bool bCalcUsingSel = false;  // version 1
        bool bShowSelFunc = false;   // version 2
        friend bool operator==(const LnParams&, const LnParams&) = default;
    };

    struct ImpulsivityParams {
        static constexpr unsigned int classVersion = 1;
        bool bShowImpulsesInTable = true;
        bool bSignalIsImpulsive = false;
        std::int32_t nImpulses = 0;  // version 1
        std::wstring sImpulsesInfo;  // version 1
        std::int32_t nKIFactor = 0;  // version 1
        friend bool operator==(const ImpulsivityParams&, const ImpulsivityParams&) = default;
    };

    struct TonalityParams {
        static constexpr unsigned int classVersion = 0;
        std::int32_t nMaxToneBand = 10;
        std::int32_t nRegressionRange = 75;
        double dToneSeek = 5.0;
        double dToneBand = 6.0;
        std::int32_t nTonalityStandard = 0;
        std::int32_t nKBFactor = 0;
        double dPenaltyFactor = 0.0;
        friend bool operator==(const TonalityParams&, const TonalityParams&) = default;
    };

    struct TonalitySimpleParams {
        static constexpr unsigned int classVersion = 4;
        std::int32_t nKBFactor = 0;
        bool bDualBandTonality = false;                   // version 1
        double dMaxDiffBetweenBands = 3.0;                // version 1
        bool bDualBandFound = false;                      // version 2
        std::optional<DateTimeSpan> leqAvgIntervalOpt;    // version 3
        std::optional<bool> bTonStationarityOpt;          // version 3
        std::optional<std::int32_t> nTonStationarityOpt;  // version 3
        std::int32_t nKTFactor = 0;                       // version 4
        friend bool operator==(const TonalitySimpleParams&, const TonalitySimpleParams&) = default;
    };

    struct TonalityLoggerParams {
        static constexpr unsigned int classVersion = 1;
        DateTimeSpan leqAvgInterval{1000};
        bool bTonStationarity = false;      // version 1
        std::int32_t nTonStationarity = 3;  // version 1
        friend bool operator==(const TonalityLoggerParams&, const TonalityLoggerParams&) = default;
    };

    struct PeakDetParams {
        static constexpr unsigned int classVersion = 0;
        double dFFTPeakDetCriterion = 6.0;
        friend bool operator==(const PeakDetParams&, const PeakDetParams&) = default;
    };

    struct HarmDetParams {
        static constexpr unsigned int classVersion = 0;
        double dHarmDetCriterion = 6.0;
        double dRefPeakFreq = 0.0;
        friend bool operator==(const HarmDetParams&, const HarmDetParams&) = default;
    };

    struct StatsParams {
        static constexpr unsigned int classVersion = 2;
        // "1" or "0" for L1 .. L99, ";"-separated; L1, L10, L20 ... L90 and L95 selected.
        static std::wstring defaultLnText();

        bool bCalcStatsInTimePeriod = false;
        DateTime statsStartTime = timeOfDay(6);
        DateTime statsStopTime = timeOfDay(18);
        TimeRange statsTimeRange;
        std::vector<bool> vLn;                  // version 1
        std::wstring sLnStr = defaultLnText();  // version 1
        bool bStatsInIntervals = false;         // version 2
        Db100 bottomClass;                      // version 2
        Db100 upperClass;                       // version 2
        friend bool operator==(const StatsParams&, const StatsParams&) = default;
    };

    struct SelParams {
        static constexpr unsigned int classVersion = 2;
        bool bCalcSelInTimePeriod = false;
        DateTime selStartTime = timeOfDay(6);
        DateTime selStopTime = timeOfDay(18);
        TimeRange selTimeRange;
        bool bCalcAvgSel = false;  // version 1
        bool bLdUsingSel = false;  // version 2
        bool bLeUsingSel = false;  // version 2
        bool bLnUsingSel = false;  // version 2
        friend bool operator==(const SelParams&, const SelParams&) = default;
    };

    struct Rt60Params {
        static constexpr unsigned int classVersion = 2;
        bool bEdt = false;
        bool bRt20 = false;
        bool bRt30 = false;
        bool bRtUser = false;
        SmoothingParams smoothingParams{true};
        std::int32_t nRt60Method = 0;    // version 1
        bool bSmoothingChanged = false;  // version 2
        friend bool operator==(const Rt60Params&, const Rt60Params&) = default;
    };

    struct SoundInsulationParams {
        static constexpr unsigned int classVersion = 5;
        bool bRTFromInstrument = false;
        bool bRTFromLogger = false;
        bool bRTUserDefined = false;
        std::wstring sSourceRoomId;
        std::wstring sReceivingRoomId;
        double dSourceRoomVolume = 0.0;
        std::optional<double> dSourceRoomAreaOpt;
        std::optional<double> dSourceTemperatureOpt;
        std::optional<double> dSourceHumidityOpt;
        std::optional<std::wstring> sSourceDescriptionOpt;
        double dReceivingRoomVolume = 0.0;
        std::optional<double> dReceivingRoomAreaOpt;
        std::optional<double> dReceivingTemperatureOpt;
        std::optional<double> dReceivingHumidityOpt;
        std::optional<std::wstring> sReceivingDescriptionOpt;
        std::wstring sDwellingName;
        double dDwellingArea = 0.0;
        std::optional<double> dDwellingSpecificWeightOpt;
        std::optional<std::wstring> sDwellingDescriptionOpt;
        bool bNoSoundInsulationData = false;
        std::wstring sSoundInsulationResults;
        Db100 insulation_rA1;
        Db100 insulation_rA2;
        Db100 insulation_rw;
        Db100 insulation_c100_3150;
        Db100 insulation_ctr100_3150;
        Db100 insulation_c100_5000;
        Db100 insulation_ctr100_5000;
        Db100 insulation_c50_5000;
        Db100 insulation_ctr50_5000;
        Db100 insulation_c50_2500;
        Db100 insulation_c100_2500;
        std::vector<std::wstring> vSourceRoomFiles;     // version 1
        std::vector<std::wstring> vReceivingRoomFiles;  // version 1
        std::vector<std::wstring> vBackgroundFiles;     // version 1
        std::vector<std::wstring> vRt60Files;           // version 1
        Db100 insulation_c50_3150;                      // version 2
        Db100 insulation_ctr50_3150;                    // version 2
        Db100 insulation_c125_2000;                     // version 3
        Db100 insulation_ctr125_2000;                   // version 3
        Db100 insulation_c63_2000;                      // version 3
        Db100 insulation_ctr63_2000;                    // version 3
        Db100 insulation_c63_4000;                      // version 3
        Db100 insulation_ctr63_4000;                    // version 3
        Db100 insulation_c125_4000;                     // version 3
        Db100 insulation_ctr125_4000;                   // version 3
        Db100 insulation_dnw;                           // version 3
        Db100 insulation_dntw;                          // version 3
        Db100 insulation_lnw;                           // version 3
        Db100 insulation_lntw;                          // version 3
        Db100 insulation_r45w;                          // version 4
        Db100 insulation_d2mnw;                         // version 5
        Db100 insulation_d2mntw;                        // version 5
        friend bool operator==(const SoundInsulationParams&, const SoundInsulationParams&) = default;
    };

    struct CrossSpectrumParams {
        static constexpr unsigned int classVersion = 0;
        std::uint32_t dwCrossSpectrum = 0;
        friend bool operator==(const CrossSpectrumParams&, const CrossSpectrumParams&) = default;
    };

    struct AcousticDoseParams {
        static constexpr unsigned int classVersion = 0;
        double dThresholdLevel = 75.0;
        double dCriterionLevel = 80.0;
        friend bool operator==(const AcousticDoseParams&, const AcousticDoseParams&) = default;
    };

    struct PctcParams {
        static constexpr unsigned int classVersion = 0;
        double dThresholdLevel = 75.0;
        friend bool operator==(const PctcParams&, const PctcParams&) = default;
    };

    struct PctpParams {
        static constexpr unsigned int classVersion = 0;
        double dThresholdLevel = 75.0;
        DateTimeSpan integrationPeriod{8 * 3600000LL};
        friend bool operator==(const PctpParams&, const PctpParams&) = default;
    };

    struct LeqParams {
        static constexpr unsigned int classVersion = 3;
        bool bCalcUsingSel = false;
        bool bReferenceTime = false;
        DateTimeSpan referenceTime{8 * 3600000LL};
        double dReferenceLevel = -40.0;
        bool bMovingWindow = false;     // version 1
        DateTimeSpan window{900000};    // version 1
        bool bUseRefLevelWnd = false;   // version 1
        double dRefLevelWnd = 40.0;     // version 1
        bool bShowMinWnd = false;       // version 1
        bool bShowMaxWnd = true;        // version 1
        std::int32_t nLeqMode = 0;      // version 2
        bool bContOverMissVal = true;   // version 2
        bool bContOverBreaks = true;    // version 3
        DateTimeSpan maxBreak{600000};  // version 3
        friend bool operator==(const LeqParams&, const LeqParams&) = default;
    };

    struct SpectrumCompParams {
        static constexpr unsigned int classVersion = 0;
        SeqInfo spectrum1SeqInfo;
        SeqInfo spectrum2SeqInfo;
        std::int32_t nCompMethod = 0;
        bool bCalcTotals = false;
        bool bIsSLM = false;
        std::int32_t nSpectrum1Index = 0;
        std::int32_t nSpectrum2Index = 0;
        friend bool operator==(const SpectrumCompParams&, const SpectrumCompParams&) = default;
    };

    struct NRParams {
        static constexpr unsigned int classVersion = 0;
        std::int32_t nNRResult = 0;
        friend bool operator==(const NRParams&, const NRParams&) = default;
    };

    struct NCParams {
        static constexpr unsigned int classVersion = 0;
        std::int32_t nNCResult = 0;
        friend bool operator==(const NCParams&, const NCParams&) = default;
    };

    struct FilterRecalcParams {
        static constexpr unsigned int classVersion = 0;
        SeqInfo spectrumSeqInfo;
        SpectrumInfo spectrumSpectInfo;
        std::int32_t nFilter = 0;
        std::int32_t nSpectrumIndex = 0;
        friend bool operator==(const FilterRecalcParams&, const FilterRecalcParams&) = default;
    };

    struct AeqParams {
        static constexpr unsigned int classVersion = 0;
        std::vector<bool> vAeqChannels;  // element j: channel j + 1 takes part
        friend bool operator==(const AeqParams&, const AeqParams&) = default;
    };

    struct LvajParams {
        static constexpr unsigned int classVersion = 0;
        bool bSummaryRes = false;
        friend bool operator==(const LvajParams&, const LvajParams&) = default;
    };

    struct MarkerParams {
        static constexpr unsigned int classVersion = 1;
        bool bTimePeriod = false;
        DateTime startTime = timeOfDay(6);
        DateTime stopTime = timeOfDay(18);
        bool bDayOfWeek = false;
        bool bMon = false, bTue = false, bWed = false, bThu = false, bFri = false, bSat = false, bSun = false;
        bool bMonths = false;
        bool bJan = false, bFeb = false, bMar = false, bApr = false, bMay = false, bJun = false;
        bool bJul = false, bAug = false, bSept = false, bOct = false, bNov = false, bDec = false;
        bool bDate = false;
        DateTime dateStart;
        DateTime dateStop;
        std::wstring sTriggerCondition;
        std::wstring sPreTriggerCondition;
        std::wstring sPostTriggerCondition;
        bool bMinDuration = false;
        bool bMaxDuration = false;
        DateTimeSpan minDuration;
        DateTimeSpan maxDuration;
        std::wstring sPeriods;  // version 1
        friend bool operator==(const MarkerParams&, const MarkerParams&) = default;
    };

    // The aircraft-noise records share one form.
    struct AppendixParams {
        static constexpr unsigned int classVersion = 0;
        bool bAppendix1 = true;
        friend bool operator==(const AppendixParams&, const AppendixParams&) = default;
    };
    struct EpnlParams : AppendixParams {};
    struct PnlParams : AppendixParams {};
    struct PnltParams : AppendixParams {};
    struct WecpnlParams : AppendixParams {};

    struct LrParams {
        static constexpr unsigned int classVersion = 0;
        DateTimeSpan window;
        bool bShowMin = false;
        bool bShowMax = false;
        friend bool operator==(const LrParams&, const LrParams&) = default;
    };

    struct BandRecalcParams {
        static constexpr unsigned int classVersion = 0;
        SeqInfo spectrumSeqInfo;
        std::int32_t nDestSpectType = 0;
        std::int32_t nSpectrumIndex = 0;
        friend bool operator==(const BandRecalcParams&, const BandRecalcParams&) = default;
    };

    FuncParams();
    FuncParams(const FuncParams&) = default;
    FuncParams& operator=(const FuncParams&) = default;
    FuncParams(FuncParams&&) = default;
    FuncParams& operator=(FuncParams&&) = default;
    ~FuncParams() = default;

    // The defaults of the module, times, interval, octaves and window type and the three flags; the
    // other members stay as they are.
    void initDefaults();

    // Every stored member equal, nested records compared by content (an empty pointer equals only an
    // empty one). transientValue is not compared.
    bool operator==(const FuncParams& other) const;

    std::int32_t transientValue = 0;  // not stored
    std::optional<std::int32_t> nExchangeRate;
    std::optional<bool> bExposureTime;
    std::optional<SeqInfo> sourceFuncSeqInfoOpt;
    std::optional<double> dStandardDevOpt;
    std::optional<SeqInfo> loggerDoseCalcSourceSeqInfo;
    std::list<SeqInfo> parentSourceFuncSeqInfoList;
    std::list<std::wstring> mergeSources;
    bool bChan13 = false;
    bool bChan46 = false;
    SpectrumInfo spectInfo;
    std::int32_t sourceModuleType = 4;
    std::int32_t nOctavesType = 0;
    std::int32_t wndType = 0;
    DateTimeSpan measurementTime;
    DateTimeSpan exposureTime;
    bool bCumulate = false;
    TimeRange timeRange;
    TimeRange timeRangeSrcFunc;
    DateTimeSpan interval;
    std::wstring markerName;
    DateTimeSpan referenceTime;
    TimeRange timeRangeInfo;
    bool bInBlocks = false;
    SeqInfo sourceFuncSeqInfoUnused;
    std::optional<SeqInfo> vdoseSourceSeqInfo;
    std::optional<bool> mainResultsSR;
    DateTime intervalStart;
    DateTime intervalStop;

    std::shared_ptr<EavElvParams> pEavElvParams;
    std::shared_ptr<VectorParams> pVectorParams;
    std::shared_ptr<LdenParams> pLdenParams;
    std::shared_ptr<LdnParams> pLdnParams;
    std::shared_ptr<LdParams> pLdParams;
    std::shared_ptr<LeParams> pLeParams;
    std::shared_ptr<LnParams> pLnParams;
    std::shared_ptr<ImpulsivityParams> pImpulsivityParams;
    std::shared_ptr<TonalityParams> pTonalityParams;
    std::shared_ptr<TonalitySimpleParams> pTonalitySimpleParams;
    std::shared_ptr<TonalityLoggerParams> pTonalityLoggerParams;
    std::shared_ptr<PeakDetParams> pPeakDetParams;
    std::shared_ptr<HarmDetParams> pHarmDetParams;
    std::shared_ptr<StatsParams> pStatsParams;
    std::shared_ptr<SelParams> pSelParams;
    std::shared_ptr<Rt60Params> pRt60Params;
    std::shared_ptr<SoundInsulationParams> pSoundInsulationParams;
    std::shared_ptr<CrossSpectrumParams> pCrossSpectrumParams;
    std::shared_ptr<AcousticDoseParams> pAcousticDoseParams;
    std::shared_ptr<PctcParams> pPctcParams;
    std::shared_ptr<PctpParams> pPctpParams;
    std::shared_ptr<LeqParams> pLeqParams;
    std::shared_ptr<SpectrumCompParams> pOctavesCompParams;
    std::shared_ptr<SpectrumCompParams> pFFTCompParams;
    std::shared_ptr<NRParams> pNRParams;
    std::shared_ptr<NCParams> pNCParams;
    std::shared_ptr<FilterRecalcParams> pFilterRecalcParams;
    std::shared_ptr<FilterRecalcParams> pFilterRecalcLoggerParams;
    std::shared_ptr<AeqParams> pAeqParams;
    std::shared_ptr<LvajParams> pLvajParams;
    std::shared_ptr<MarkerParams> pMarkerParams;
    std::shared_ptr<SpectrumCompParams> pOctavesCompLoggerParams;
    std::shared_ptr<EpnlParams> pEpnlParams;
    std::shared_ptr<PnlParams> pPnlParams;
    std::shared_ptr<PnltParams> pPnltParams;
    std::shared_ptr<WecpnlParams> pWecpnlParams;
    std::shared_ptr<LrParams> pLrParams;
    std::shared_ptr<BandRecalcParams> pBandRecalcParams;
    std::shared_ptr<BandRecalcParams> pBandRecalcLoggerParams;
    std::shared_ptr<BandRecalcParams> pBandRecalcFFTParams;
    std::shared_ptr<BandRecalcParams> pBandRecalcLoggerFFTParams;
    std::shared_ptr<SettingsInfo> pSettInfo;
};

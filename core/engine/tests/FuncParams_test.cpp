#include <gtest/gtest.h>

#include <sstream>

#include <boost/serialization/nvp.hpp>

#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/engine/FuncParamsSerialize.hpp"
#include "core/engine/tests/VersionedForm.hpp"

namespace {

using boost::serialization::make_nvp;
using vm::archive::test::BinaryKind;
using vm::archive::test::WideTextFileKind;
using vm::archive::test::WideTextStringKind;

SeqInfo descriptor(std::int32_t kind) {
    SeqInfo s;
    s.seqType = 5;
    s.resultType = ComplexResultType(kind, 0, 0);
    s.chan = 1;
    return s;
}

TimeRange range(std::int64_t a, std::int64_t b) {
    TimeRange r;
    r.push_back(DateTimeSpan(a));
    r.push_back(DateTimeSpan(b));
    return r;
}

// Every member away from its default, every parameter record present with changed values.
FuncParams fullParams() {
    FuncParams p;
    p.transientValue = 5;
    p.nExchangeRate = 3;
    p.bExposureTime = false;
    p.sourceFuncSeqInfoOpt = descriptor(1);
    p.dStandardDevOpt = 1.25;
    p.loggerDoseCalcSourceSeqInfo = descriptor(2);
    p.parentSourceFuncSeqInfoList = {descriptor(3), descriptor(4)};
    p.mergeSources = {L"a.svn", L"b\u00e9.svn"};
    p.bChan13 = true;
    p.bChan46 = true;
    p.spectInfo.filter.vib = true;
    p.sourceModuleType = 7;
    p.nOctavesType = 2;
    p.wndType = 1;
    p.measurementTime = DateTimeSpan(1234);
    p.exposureTime = DateTimeSpan(5678);
    p.bCumulate = true;
    p.timeRange = range(1, 2);
    p.timeRangeSrcFunc = range(3, 4);
    p.interval = DateTimeSpan(60000);
    p.markerName = L"Marker 1";
    p.referenceTime = DateTimeSpan(999);
    p.timeRangeInfo = range(5, 6);
    p.bInBlocks = true;
    p.sourceFuncSeqInfoUnused = descriptor(5);
    p.vdoseSourceSeqInfo = descriptor(6);
    p.mainResultsSR = true;
    p.intervalStart = FuncParams::timeOfDay(7, 30);
    p.intervalStop = FuncParams::timeOfDay(19, 15);

    p.pEavElvParams = std::make_shared<FuncParams::EavElvParams>(
        FuncParams::EavElvParams{2.5, 5, 0.5, 1.15, true, true, 2});
    p.pVectorParams = std::make_shared<FuncParams::VectorParams>();
    p.pVectorParams->dVectorFactor6 = 2.0;
    p.pLdenParams = std::make_shared<FuncParams::LdenParams>();
    p.pLdenParams->bShowSelFunc = true;
    p.pLdnParams = std::make_shared<FuncParams::LdnParams>();
    p.pLdnParams->dNightPenaltyFactor = 12;
    p.pLdParams = std::make_shared<FuncParams::LdParams>();
    p.pLdParams->bCalcUsingSel = true;
    p.pLeParams = std::make_shared<FuncParams::LeParams>();
    p.pLnParams = std::make_shared<FuncParams::LnParams>();
    p.pImpulsivityParams = std::make_shared<FuncParams::ImpulsivityParams>();
    p.pImpulsivityParams->sImpulsesInfo = L"3 impulses";
    p.pTonalityParams = std::make_shared<FuncParams::TonalityParams>();
    p.pTonalitySimpleParams = std::make_shared<FuncParams::TonalitySimpleParams>();
    p.pTonalitySimpleParams->leqAvgIntervalOpt = DateTimeSpan(2000);
    p.pTonalitySimpleParams->nKTFactor = 3;
    p.pTonalityLoggerParams = std::make_shared<FuncParams::TonalityLoggerParams>();
    p.pPeakDetParams = std::make_shared<FuncParams::PeakDetParams>();
    p.pHarmDetParams = std::make_shared<FuncParams::HarmDetParams>();
    p.pStatsParams = std::make_shared<FuncParams::StatsParams>();
    p.pStatsParams->vLn = {true, false, true};
    p.pStatsParams->upperClass = Db100::fromRaw(13000);
    p.pSelParams = std::make_shared<FuncParams::SelParams>();
    p.pRt60Params = std::make_shared<FuncParams::Rt60Params>();
    p.pRt60Params->smoothingParams = SmoothingParams(false);
    p.pSoundInsulationParams = std::make_shared<FuncParams::SoundInsulationParams>();
    p.pSoundInsulationParams->sDwellingDescriptionOpt = L"flat";
    p.pSoundInsulationParams->vRt60Files = {L"rt.svn"};
    p.pSoundInsulationParams->insulation_d2mntw = Db100::fromRaw(4200);
    p.pCrossSpectrumParams =
        std::make_shared<FuncParams::CrossSpectrumParams>(FuncParams::CrossSpectrumParams{0x80000001u});
    p.pAcousticDoseParams = std::make_shared<FuncParams::AcousticDoseParams>();
    p.pPctcParams = std::make_shared<FuncParams::PctcParams>();
    p.pPctpParams = std::make_shared<FuncParams::PctpParams>();
    p.pLeqParams = std::make_shared<FuncParams::LeqParams>();
    p.pLeqParams->maxBreak = DateTimeSpan(1);
    // The three comparison pointers share one record: it must come back shared.
    p.pOctavesCompParams = std::make_shared<FuncParams::SpectrumCompParams>();
    p.pOctavesCompParams->spectrum2SeqInfo = descriptor(9);
    p.pFFTCompParams = p.pOctavesCompParams;
    p.pOctavesCompLoggerParams = std::make_shared<FuncParams::SpectrumCompParams>();
    p.pNRParams = std::make_shared<FuncParams::NRParams>(FuncParams::NRParams{35});
    p.pNCParams = std::make_shared<FuncParams::NCParams>(FuncParams::NCParams{40});
    p.pFilterRecalcParams = std::make_shared<FuncParams::FilterRecalcParams>();
    p.pFilterRecalcLoggerParams = std::make_shared<FuncParams::FilterRecalcParams>();
    p.pFilterRecalcLoggerParams->nFilter = 6;
    p.pAeqParams = std::make_shared<FuncParams::AeqParams>(FuncParams::AeqParams{{true, true, false, true}});
    p.pLvajParams = std::make_shared<FuncParams::LvajParams>(FuncParams::LvajParams{true});
    p.pMarkerParams = std::make_shared<FuncParams::MarkerParams>();
    p.pMarkerParams->bSept = true;
    p.pMarkerParams->sPeriods = L"1-3";
    p.pEpnlParams = std::make_shared<FuncParams::EpnlParams>();
    p.pPnlParams = std::make_shared<FuncParams::PnlParams>();
    p.pPnlParams->bAppendix1 = false;
    p.pPnltParams = std::make_shared<FuncParams::PnltParams>();
    p.pWecpnlParams = std::make_shared<FuncParams::WecpnlParams>();
    p.pLrParams = std::make_shared<FuncParams::LrParams>();
    p.pBandRecalcParams = std::make_shared<FuncParams::BandRecalcParams>();
    p.pBandRecalcLoggerParams = std::make_shared<FuncParams::BandRecalcParams>();
    p.pBandRecalcFFTParams = std::make_shared<FuncParams::BandRecalcParams>();
    p.pBandRecalcFFTParams->nDestSpectType = 3;
    p.pBandRecalcLoggerFFTParams = std::make_shared<FuncParams::BandRecalcParams>();
    p.pSettInfo = std::make_shared<SettingsInfo>();
    p.pSettInfo->sourceWaveName = L"wave.wav";
    return p;
}

TEST(FuncParams, DefaultsAndSharedRecords) {
    const FuncParams d;
    EXPECT_EQ(d.sourceModuleType, 4);
    EXPECT_EQ(d.exposureTime, DateTimeSpan(4 * 3600000LL));
    EXPECT_EQ(d.referenceTime, DateTimeSpan(8 * 3600000LL));
    EXPECT_FALSE(d.nExchangeRate || d.bExposureTime || d.sourceFuncSeqInfoOpt || d.mainResultsSR);
    EXPECT_EQ(d.pLdenParams, nullptr);
    EXPECT_EQ(d.pSettInfo, nullptr);
    EXPECT_TRUE(d.intervalStart.valid);
    EXPECT_EQ(d.intervalStart.GetDays(), 0.0);

    FuncParams source = fullParams();
    FuncParams copy = source;
    copy.pLdenParams->dNightPenaltyFactor = 1.0;
    EXPECT_EQ(source.pLdenParams->dNightPenaltyFactor, 1.0) << "nested records are shared";
    copy.markerName = L"other";
    EXPECT_EQ(source.markerName, L"Marker 1") << "values are not";
}

TEST(FuncParams, StatisticsTextDefault) {
    const std::wstring text = FuncParams::StatsParams::defaultLnText();
    EXPECT_EQ(text.size(), 99u * 2 - 1);
    EXPECT_EQ(text.substr(0, 6), L"1;0;0;");
    EXPECT_EQ(text[std::size_t{2} * 9], L'1');   // L10
    EXPECT_EQ(text[std::size_t{2} * 94], L'1');  // L95
    EXPECT_EQ(text[std::size_t{2} * 98], L'0');  // L99
}

template <class Kind>
class FuncParamsRoundTrip : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(FuncParamsRoundTrip, Kinds);

TYPED_TEST(FuncParamsRoundTrip, EveryMemberAndSharedRecordComesBack) {
    const FuncParams written = fullParams();
    const auto stored = TypeParam::save(make_nvp("funcParams", written));
    FuncParams read;
    TypeParam::load(stored, make_nvp("funcParams", read));
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.transientValue, 0) << "not stored";
    EXPECT_EQ(read.pFFTCompParams, read.pOctavesCompParams);
    EXPECT_NE(read.pOctavesCompLoggerParams, read.pOctavesCompParams);

    const FuncParams defaults;
    FuncParams readDefaults = written;
    TypeParam::load(TypeParam::save(make_nvp("funcParams", defaults)), make_nvp("funcParams", readDefaults));
    EXPECT_TRUE(readDefaults == defaults);
}

// Older stored versions: the members they lack keep their defaults.
TEST(FuncParamsVersions, MembersOfLaterVersionsKeepTheirDefaults) {
    const FuncParams full = fullParams();
    const FuncParams v0 = vmtest::readAsVersion<0>(full);
    EXPECT_EQ(v0.markerName, full.markerName);
    EXPECT_EQ(v0.pLdenParams, nullptr);
    EXPECT_FALSE(v0.bInBlocks);
    EXPECT_TRUE(v0.spectInfo == SpectrumInfo());

    const FuncParams v14 = vmtest::readAsVersion<14>(full);
    EXPECT_TRUE(v14 == vmtest::readAsVersion<15>(full));
    EXPECT_NE(v14.pWecpnlParams, nullptr);
    EXPECT_EQ(v14.intervalStart, DateTime());
    EXPECT_EQ(vmtest::readAsVersion<16>(full).intervalStart, full.intervalStart);
    EXPECT_EQ(vmtest::readAsVersion<25>(full).pSettInfo, nullptr);
    EXPECT_TRUE(*vmtest::readAsVersion<25>(full).mainResultsSR);
}

TEST(FuncParamsVersions, NestedRecordsOfOlderVersions) {
    FuncParams::TonalitySimpleParams t;
    t.bDualBandFound = true;
    t.leqAvgIntervalOpt = DateTimeSpan(5);
    t.nKTFactor = 4;
    const auto t2 = vmtest::readAsVersion<2>(t);
    EXPECT_TRUE(t2.bDualBandFound);
    EXPECT_FALSE(t2.leqAvgIntervalOpt.has_value());
    EXPECT_EQ(t2.nKTFactor, 0);

    FuncParams::LeqParams leq;
    leq.bMovingWindow = true;
    leq.nLeqMode = 2;
    leq.bContOverBreaks = false;
    const auto leq1 = vmtest::readAsVersion<1>(leq);
    EXPECT_TRUE(leq1.bMovingWindow);
    EXPECT_EQ(leq1.nLeqMode, 0);
    EXPECT_TRUE(leq1.bContOverBreaks);
    EXPECT_EQ(leq1.maxBreak, DateTimeSpan(600000));

    FuncParams::StatsParams stats;
    stats.sLnStr = L"0";
    const auto stats0 = vmtest::readAsVersion<0>(stats);
    EXPECT_EQ(stats0.sLnStr, FuncParams::StatsParams::defaultLnText());
}

TEST(FuncParamsDamaged, TruncatedArchiveFailsAndChangesNothing) {
    const FuncParams full = fullParams();
    const std::string stored = BinaryKind::save(make_nvp("funcParams", full));
    for (std::size_t cut : {stored.size() / 3, stored.size() / 2, stored.size() - 1}) {
        FuncParams target;
        target.markerName = L"untouched";
        EXPECT_THROW(BinaryKind::load(stored.substr(0, cut), make_nvp("funcParams", target)), std::exception);
        EXPECT_EQ(target.markerName, L"untouched");
        EXPECT_EQ(target.pLdenParams, nullptr);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

#include "core/types/ChannelInfo.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/UnitInfo.hpp"
#include "core/types/VibDoseResults.hpp"

// Expected values below were worked out by hand (with a pocket calculator's precision) from the
// level-to-acceleration relation a = 10^(L/20 - 6) m/s², T0 = 8 h and the exposure formulas.

namespace {

using R = VibDoseResults;

VLMResults axis(std::int32_t chan, double rmsDb, double vdvDb = 0.0, double peakDb = 0.0,
                std::int64_t measureMs = 3600000) {
    VLMResults v;
    v.seqInfo.chan = chan;
    v.vlmResultsMask = VLMResults::rmsBit | VLMResults::vdvBit | VLMResults::peakBit;
    v.rms = Db100(rmsDb);
    v.vdv = Db100(vdvDb);
    v.peak = Db100(peakDb);
    v.measureTime = DateTimeSpan(measureMs);
    return v;
}

VibDoseInfo settings(std::int32_t type, std::int64_t exposureMs, std::int32_t standard = 0) {
    VibDoseInfo info;
    info.vibDoseType = type;
    info.exposureTime = DateTimeSpan(exposureMs);
    info.vibDoseStandard = standard;
    return info;
}

std::int32_t level(const R& r, std::uint64_t flag) {
    Db100 v;
    const auto low = static_cast<std::uint32_t>(flag);
    const auto high = flag >> 32 ? static_cast<std::int32_t>(flag >> 32) : -1;
    return r.getResult(low, high, v) ? v.db100 : INT32_MIN;
}
std::int64_t span(const R& r, std::uint64_t flag) {
    DateTimeSpan v;
    const auto low = static_cast<std::uint32_t>(flag);
    const auto high = flag >> 32 ? static_cast<std::int32_t>(flag >> 32) : -1;
    return r.getSpan(low, high, v) ? v.GetTotalMilliseconds() : INT64_MIN;
}
constexpr std::uint64_t high(std::uint32_t bits) {
    return R::highWord(bits);
}

TEST(VibDoseLimitsTest, DefaultsByStandardAndUserValues) {
    struct Case {
        std::int32_t standard;
        bool defined;
        double haEAV, haELV, wbEAV, wbELV;
    };
    const Case cases[] = {{0, true, 2.5, 5.0, 0.5, 1.15},    {1, true, 2.5, 5.0, 0.5, 1.0},
                          {2, true, 2.8, 11.2, 0.8, 3.2},    {3, true, 2.5, 5.0, 0.5, 1.15},
                          {5, true, 2.5, 5.0, 0.5, 1.15},    {4, false, 2.5, 5.0, 0.5, 1.15},
                          {100, false, 2.5, 5.0, 0.5, 1.15}, {101, false, 2.5, 5.0, 0.5, 1.15}};
    for (const Case& c : cases) {
        VibDoseInfo info = settings(VibDoseInfo::wholeBody, 28800000, c.standard);
        double haEAV = 0, haELV = 0, wbEAV = 0, wbELV = 0;
        bool s2a = false, s2l = false;
        EXPECT_EQ(info.getLimits(haEAV, haELV, wbEAV, wbELV, s2a, s2l), c.defined) << c.standard;
        EXPECT_EQ(haEAV, c.haEAV) << c.standard;
        EXPECT_EQ(haELV, c.haELV) << c.standard;
        EXPECT_EQ(wbEAV, c.wbEAV) << c.standard;
        EXPECT_EQ(wbELV, c.wbELV) << c.standard;
        EXPECT_TRUE(s2a && s2l);
        EXPECT_FALSE(info.getUserLimits(haEAV, haELV, wbEAV, wbELV, s2a, s2l));

        info.features = VibDoseInfo::userValuesBit;
        info.wbEAV = 9.1;
        info.wbEAVs2 = false;
        info.wbELV = 21.0;
        info.wbELVs2 = true;
        double eav = 0, elv = 0;
        bool eavS2 = true, elvS2 = false;
        EXPECT_TRUE(info.getTypeLimits(eav, eavS2, elv, elvS2));
        EXPECT_EQ(eav, 9.1);
        EXPECT_FALSE(eavS2);
        EXPECT_EQ(elv, 21.0);
        EXPECT_TRUE(elvS2);
    }

    VibDoseInfo handArm = settings(VibDoseInfo::handArm, 0, 2);
    double eav = 0, elv = 0;
    bool eavS2 = false, elvS2 = false;
    EXPECT_TRUE(handArm.getTypeLimits(eav, eavS2, elv, elvS2));
    EXPECT_EQ(eav, 2.8);
    EXPECT_EQ(elv, 11.2);
    EXPECT_TRUE(eavS2 && elvS2);
}

TEST(VibDoseLimitsTest, AxisFactorsChannelsAndAxisLimits) {
    VibDoseInfo info = settings(VibDoseInfo::handArm, 0);
    EXPECT_EQ(info.getAxisFactors(), (std::array<double, 3>{1.0, 1.0, 1.0}));
    info.vibDoseType = VibDoseInfo::wholeBody;
    EXPECT_EQ(info.getAxisFactors(), (std::array<double, 3>{1.4, 1.4, 1.0}));
    info.features = VibDoseInfo::xyzCoefsBit;
    info.xyzCoefs = {2.0, 1.0, 0.5};
    EXPECT_EQ(info.getAxisFactors(), (std::array<double, 3>{2.0, 1.0, 0.5}));

    info.setAxisChannels(true);
    EXPECT_EQ(info.xAxisChannel, 4);
    EXPECT_EQ(info.zAxisChannel, 6);
    info.setAxisChannels(false);
    EXPECT_EQ(info.yAxisChannel, 2);

    // Whole-body per axis: crest-factor pairs, rules from the settings' codes or the axis flags.
    info.features = VibDoseInfo::wbPerAxisBit | VibDoseInfo::wbCrfEavBit | VibDoseInfo::elvLimitRuleBit;
    info.wbCrfEAVaw = {0.1, 0.2, 0.3};
    info.wbCrfEAVvdv = {1.1, 1.2, 1.3};
    info.wbEAV_Zs2 = true;
    info.wbELV_Z = 7.0;
    info.elvLimit = VibDoseInfo::shorterTimeRule;
    double eavA = 0, eavV = 0, elvA = 0, elvV = 0;
    int eavRule = -1, elvRule = -1;
    info.getAxisLimits(9, eavA, eavV, elvA, elvV, eavRule, elvRule);  // clamped to Z
    EXPECT_EQ(eavA, 0.3);
    EXPECT_EQ(eavV, 1.3);
    EXPECT_EQ(elvA, 7.0);
    EXPECT_EQ(elvV, 7.0);
    EXPECT_EQ(eavRule, VibDoseInfo::accelerationRule);
    EXPECT_EQ(elvRule, VibDoseInfo::shorterTimeRule);
    info.getAxisLimits(0, eavA, eavV, elvA, elvV, eavRule, elvRule);
    EXPECT_EQ(eavA, 0.1);
    EXPECT_EQ(eavRule, VibDoseInfo::vdvRule);

    // Hand-arm without per-axis values: the overall user values, always the acceleration rule.
    info.vibDoseType = VibDoseInfo::handArm;
    info.features = VibDoseInfo::eavLimitRuleBit;
    info.eavLimit = VibDoseInfo::vdvRule;
    info.haEAV = 2.0;
    info.haELV = 4.0;
    info.getAxisLimits(1, eavA, eavV, elvA, elvV, eavRule, elvRule);
    EXPECT_EQ(eavA, 2.0);
    EXPECT_EQ(eavV, 2.0);
    EXPECT_EQ(elvV, 4.0);
    EXPECT_EQ(eavRule, VibDoseInfo::accelerationRule);
    EXPECT_EQ(elvRule, VibDoseInfo::accelerationRule);
}

TEST(VibDoseCalculationTest, HandArmDailyExposureAndTimes) {
    R r;
    const VibDoseInfo info = settings(VibDoseInfo::handArm, 28800000);
    ASSERT_TRUE(r.calculateFromAxes(info, axis(0, 127.96), axis(1, 0.0), axis(2, 0.0), nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0x7E4u);
    EXPECT_EQ(level(r, 0x4), 12796);   // ahv 2.500345 m/s²
    EXPECT_EQ(level(r, 0x40), 12796);  // A(8) over a full day
    EXPECT_EQ(level(r, 0x20), 11893);  // 1 h of it
    EXPECT_EQ(span(r, 0x80), 28792044);
    EXPECT_EQ(span(r, 0x100), 25192044);
    EXPECT_EQ(span(r, 0x200), 115168178);
    EXPECT_EQ(span(r, 0x400), 115168178 - 3600000);

    // Per-axis hand-arm values: the smallest time over the axes, all against the same ahv; the
    // national 8-hour value; the reference durations of the Chinese standard.
    VibDoseInfo perAxis = settings(VibDoseInfo::handArm, 14400000, 100);
    perAxis.features = VibDoseInfo::userValuesBit | VibDoseInfo::haPerAxisBit | VibDoseInfo::ndnTimesBit;
    perAxis.haEAV_X = 2.0;
    perAxis.haEAV_Y = 3.0;
    perAxis.haEAV_Z = 1.5;
    perAxis.haELV_X = 4.0;
    perAxis.haELV_Y = 6.0;
    perAxis.haELV_Z = 3.5;
    perAxis.ndn8 = 2.0;
    ASSERT_TRUE(r.calculateFromAxes(perAxis, axis(0, 127.96), axis(1, 0.0), axis(2, 0.0), nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0xFFE4u);
    EXPECT_EQ(span(r, 0x80), 10365136);
    EXPECT_EQ(span(r, 0x200), 56432407);
    EXPECT_EQ(span(r, 0x800), 18426908);
    EXPECT_EQ(span(r, 0x1000), 18426908 - 3600000);
    EXPECT_EQ(level(r, 0x40), 12495);  // 4 h
    EXPECT_EQ(level(r, 0x2000), 12495);
    EXPECT_EQ(level(r, 0x4000), 12796);  // A(4) over 4 h
    EXPECT_EQ(level(r, 0x8000), 13398);  // A(1) over 4 h
}

class WholeBodyTest : public ::testing::Test {
protected:
    // Weighted accelerations 0.4427, 0.5574, 0.5623 m/s², VDVs 1.4, 1.5708, 1.7783 m/s^1.75, 30 min
    // measured.
    VLMResults x = axis(0, 110.0, 120.0, 0.0, 1800000);
    VLMResults y = axis(1, 112.0, 121.0, 0.0, 1800000);
    VLMResults z = axis(2, 115.0, 125.0, 0.0, 1800000);
    R r;
};

TEST_F(WholeBodyTest, DominantAxisExposureAndDose) {
    const VibDoseInfo info = settings(VibDoseInfo::wholeBody, 14400000);
    ASSERT_TRUE(r.calculateFromAxes(info, x, y, z, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0x7FBu);
    EXPECT_EQ(level(r, 0x1), 11500);
    EXPECT_EQ(r.maxRmsChannel, 3);
    EXPECT_EQ(level(r, 0x2), 12500);
    EXPECT_EQ(r.maxVdvChannel, 3);
    EXPECT_EQ(level(r, 0x20), 10296);
    EXPECT_EQ(level(r, 0x40), 11199);
    EXPECT_EQ(level(r, 0x8), 12500);
    EXPECT_EQ(level(r, 0x10), 12952);
    ASSERT_TRUE(r.awVectorSumDb);
    EXPECT_NEAR(*r.awVectorSumDb, 119.1533, 1e-4);
    // The default values are accelerations: both times from the largest RMS and 8 h.
    EXPECT_EQ(span(r, 0x80), 22768399);
    EXPECT_EQ(span(r, 0x100), 22768399 - 1800000);
    EXPECT_EQ(span(r, 0x200), 120444831);

    // An exposure shorter than the measurement: less dose than measured.
    ASSERT_TRUE(r.calculateFromAxes(settings(VibDoseInfo::wholeBody, 900000), x, y, z, nullptr));
    EXPECT_LT(level(r, 0x10), level(r, 0x8));

    // The Polish standard takes the vector sum as the exposure.
    ASSERT_TRUE(r.calculateFromAxes(settings(VibDoseInfo::wholeBody, 14400000, 2), x, y, z, nullptr));
    EXPECT_EQ(level(r, 0x40), 11614);
    EXPECT_EQ(span(r, 0x80), 58287101);
}

TEST_F(WholeBodyTest, UserVdvValuesAndPerAxisRules) {
    VibDoseInfo info = settings(VibDoseInfo::wholeBody, 14400000, 4);
    info.features = VibDoseInfo::userValuesBit;
    info.wbEAV = 9.1;
    info.wbELV = 21.0;  // both VDVs: the flags are clear
    ASSERT_TRUE(r.calculateFromAxes(info, x, y, z, nullptr));
    EXPECT_EQ(span(r, 0x80), 1234349298);
    EXPECT_EQ(span(r, 0x200), 35006580000);

    // Per axis: accelerations for the action value, VDVs for the limit value.
    info.features = VibDoseInfo::userValuesBit | VibDoseInfo::wbPerAxisBit;
    info.wbEAV_X = info.wbEAV_Y = 0.5;
    info.wbEAV_Z = 0.8;
    info.wbEAV_Xs2 = info.wbEAV_Ys2 = info.wbEAV_Zs2 = true;
    info.wbELV_X = info.wbELV_Y = info.wbELV_Z = 21.0;
    ASSERT_TRUE(r.calculateFromAxes(info, x, y, z, nullptr));
    EXPECT_EQ(span(r, 0x80), 23178024);  // Y: 0.5 against 0.5574
    EXPECT_EQ(span(r, 0x200), 35006580000);

    // Crest-factor rule: 8.99 stays with the acceleration, 9.02 takes the VDV.
    info.features = VibDoseInfo::userValuesBit | VibDoseInfo::wbPerAxisBit | VibDoseInfo::eavLimitRuleBit;
    info.eavLimit = VibDoseInfo::crestFactorRule;
    info.wbEAV_Z = 0.5;
    VLMResults same = axis(0, 110.0, 120.0, 129.08, 1800000);
    VLMResults sameY = same, sameZ = same;
    sameY.seqInfo.chan = 1;
    sameZ.seqInfo.chan = 2;
    ASSERT_TRUE(r.calculateFromAxes(info, same, sameY, sameZ, nullptr));
    EXPECT_EQ(span(r, 0x80), 36734693);
    for (VLMResults* a : {&same, &sameY, &sameZ})
        a->peak = Db100(129.10);
    ASSERT_TRUE(r.calculateFromAxes(info, same, sameY, sameZ, nullptr));
    EXPECT_EQ(span(r, 0x80), 29284);
    EXPECT_EQ(span(r, 0x100), 29284 - 1800000);  // reached during the measurement
}

TEST_F(WholeBodyTest, DominantAxisTiesGoToTheLaterAxis) {
    struct Case {
        double x, y, z;
        std::int32_t channel;
    };
    VibDoseInfo info = settings(VibDoseInfo::wholeBody, 28800000);
    info.features = VibDoseInfo::xyzCoefsBit;  // unit weights, so that equal levels tie
    info.xyzCoefs = {1.0, 1.0, 1.0};
    for (const Case& c : {Case{100, 100, 90, 2}, Case{101, 100, 90, 1}, Case{100, 101, 90, 2},
                          Case{100, 90, 100, 3}, Case{100, 100, 100, 3}, Case{100, 90, 99.99, 1}}) {
        VLMResults ax = axis(0, c.x, c.x), ay = axis(1, c.y, c.y), az = axis(2, c.z, c.z);
        ASSERT_TRUE(r.calculateFromAxes(info, ax, ay, az, nullptr));
        EXPECT_EQ(r.maxRmsChannel, c.channel) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(r.maxVdvChannel, c.channel) << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(WholeBodyTest, BrazilianAndChineseValues) {
    VibDoseInfo info = settings(VibDoseInfo::wholeBody, 14400000, 101);
    info.features = VibDoseInfo::userValuesBit;
    info.wbEAV = 0.5;
    info.wbELV = 1.15;
    info.wbEAVs2 = info.wbELVs2 = true;
    ASSERT_TRUE(r.calculateFromAxes(info, x, y, z, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0x7FBu | 0x10000u | high(0x1FFF));
    EXPECT_EQ(level(r, high(0x4)), 12744);
    EXPECT_EQ(level(r, high(0x8)), 12844);
    EXPECT_EQ(level(r, high(0x10)), 12952);
    EXPECT_EQ(level(r, high(0x1)), 13101);  // VDVR
    EXPECT_EQ(level(r, high(0x2)), 11915);  // AREN
    EXPECT_EQ(level(r, 0x10000), 12650);
    EXPECT_EQ(span(r, high(0x20)), 8749896);
    EXPECT_EQ(span(r, high(0x40)), 6949896);
    EXPECT_EQ(span(r, high(0x80)), 42349501);
    EXPECT_EQ(span(r, high(0x100)), 40549501);
    EXPECT_EQ(span(r, high(0x200)), 619338441);
    EXPECT_EQ(span(r, high(0x400)), 617538441);
    EXPECT_EQ(span(r, high(0x800)), 17564655912);
    EXPECT_EQ(span(r, high(0x1000)), 17562855912);

    info.vibDoseStandard = 100;
    ASSERT_TRUE(r.calculateFromAxes(info, x, y, z, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0xE7FBu);
    EXPECT_EQ(level(r, 0x2000), 11199);
    EXPECT_EQ(level(r, 0x4000), 11500);
    EXPECT_EQ(level(r, 0x8000), 12102);
}

TEST_F(WholeBodyTest, UndeterminedValuesStayAbsent) {
    struct Case {
        const char* name;
        std::int64_t exposureMs, measureMs;
        std::uint32_t vdvLimitFlags;  // limits as VDVs
        std::uint64_t absent;
    };
    const Case cases[] = {
        // Under one second measured: nothing extrapolates from it.
        {"short measurement", 14400000, 999, 0, 0x20 | 0x10},
        {"short measurement, VDV limits", 14400000, 999, 1, 0x20 | 0x10 | 0x780},
        {"no exposure", 500, 1800000, 0, 0x40 | 0x10},
        {"negative measurement", 14400000, -5000, 0, 0x20 | 0x10},
    };
    for (const Case& c : cases) {
        VibDoseInfo info = settings(VibDoseInfo::wholeBody, c.exposureMs);
        if (c.vdvLimitFlags) {
            info.features = VibDoseInfo::userValuesBit;
            info.wbEAV = 9.1;
            info.wbELV = 21.0;
        }
        VLMResults ax = x, ay = y, az = z;
        ax.measureTime = DateTimeSpan(c.measureMs);
        r = R();
        ASSERT_TRUE(r.calculateFromAxes(info, ax, ay, az, nullptr)) << c.name;
        EXPECT_EQ(r.vibDoseResultsMask, 0x7FBu & ~c.absent) << c.name;
        EXPECT_EQ(r.dailyDose, Db100()) << c.name;  // never written
    }

    // A zero weight makes an axis vanish; with all three at zero nothing can be reached.
    VibDoseInfo zero = settings(VibDoseInfo::wholeBody, 14400000);
    zero.features = VibDoseInfo::xyzCoefsBit;
    zero.xyzCoefs = {0.0, 0.0, 0.0};
    ASSERT_TRUE(r.calculateFromAxes(zero, x, y, z, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0u);
    EXPECT_FALSE(r.awVectorSumDb);

    zero.xyzCoefs = {0.0, 1.0, 0.0};  // only Y: every value from it
    ASSERT_TRUE(r.calculateFromAxes(zero, x, y, z, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0x7FBu);
    EXPECT_EQ(r.maxRmsChannel, 2);
    EXPECT_EQ(level(r, 0x1), 11200);
}

TEST_F(WholeBodyTest, EmptyLevelsReadAsOneMicrometrePerSquareSecond) {
    VLMResults ax = x, ay = y, az = z;
    for (VLMResults* a : {&ax, &ay, &az}) {
        a->vlmResultsMask = VLMResults::rmsBit;  // VDV bit clear: the stored 0 dB still counts
        a->vdv = Db100();
    }
    ASSERT_TRUE(r.calculateFromAxes(settings(VibDoseInfo::wholeBody, 1800000), ax, ay, az, nullptr));
    EXPECT_EQ(level(r, 0x8), 2.92 * 100);  // 1.4 µm/s²: 2.92 dB
    EXPECT_EQ(r.maxVdvChannel, 2);
}

TEST_F(WholeBodyTest, RefusedCalculations) {
    VLMResults noRms = y;
    noRms.vlmResultsMask = VLMResults::vdvBit;
    r.vibDoseResultsMask = 0x1;
    EXPECT_FALSE(r.calculateFromAxes(settings(VibDoseInfo::wholeBody, 1800000), x, noRms, z, nullptr));
    EXPECT_FALSE(r.calculateFromAxes(settings(VibDoseInfo::wholeBody, 1800000, 4), x, y, z, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0x1u);  // left as it was
    EXPECT_TRUE(r.calculateFromAxes(settings(3, 1800000), x, y, z, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0x1u);  // other exposure types compute nothing
}

TEST_F(WholeBodyTest, VectorValues) {
    VectorInfo sum;
    sum.vectorCoefs = {Int100(1.0), Int100(2.0), Int100(0.5)};
    sum.vectorOn = {true, false, true};
    const VibDoseInfo info = settings(VibDoseInfo::wholeBody, 14400000);
    ASSERT_TRUE(r.calculateFromAxes(info, x, y, z, &sum));
    ASSERT_TRUE(r.customVectorSumDb);
    EXPECT_NEAR(*r.customVectorSumDb, 112.5299, 1e-4);  // X and half of Z, without the 1.4

    VectorInfo none = sum;
    none.vectorOn = {false, false, false};
    R kept = r;
    ASSERT_TRUE(kept.calculateFromAxes(info, x, y, z, &none));
    EXPECT_EQ(kept.customVectorSumDb, r.customVectorSumDb);

    std::vector<Int100> factors{Int100(9.0)};
    const Db100 measured = Db100(118.5);
    VectorInfo measuredInfo;
    measuredInfo.vectorCoefs = {Int100(1.4), Int100(0.0), Int100(1.0)};
    measuredInfo.vectorOn = {true, true, true};

    struct Case {
        const char* name;
        bool measuredGiven, measuredAxis, standard, userGiven;
        std::int32_t vector;
        std::vector<std::int32_t> factors;
    };
    const Case cases[] = {
        {"measured", true, true, true, true, 11850, {140, 100}},
        {"measured without axes", true, false, true, true, 11915, {140, 140, 100}},
        {"standard sum", false, true, true, true, 11915, {140, 140, 100}},
        {"user sum", false, true, false, true, 11253, {100, 200, 50}},
        {"nothing", false, true, false, false, 0, {}},
    };
    for (const Case& c : cases) {
        R v = r;
        VectorInfo meas = measuredInfo;
        if (!c.measuredAxis)
            meas.vectorOn = {false, false, false};
        const bool set = v.setVectorValue(info, meas, c.measuredGiven ? &measured : nullptr, &factors,
                                          c.standard, c.userGiven ? &sum : nullptr);
        EXPECT_EQ(set, c.vector != 0) << c.name;
        EXPECT_EQ(v.vector.db100, c.vector) << c.name;
        std::vector<std::int32_t> raw;
        raw.reserve(factors.size());
        for (const Int100& f : factors)
            raw.push_back(f.int100);
        EXPECT_EQ(raw, c.factors) << c.name;
    }

    // The standard sum chosen but not computed: nothing changes, the user sum is not tried.
    R noSum = r;
    noSum.awVectorSumDb.reset();
    EXPECT_FALSE(noSum.setVectorValue(info, measuredInfo, nullptr, nullptr, true, &sum));
}

// What calculate reads of a measurement's channel results (the container's types sit above this
// library); lists, as the container keeps them.
struct TestProfileResults {
    static constexpr std::size_t vlmBit = 1;
    ResultsMask resultsMask;
    VLMResults vlmResults;
};
struct TestChannelResults {
    std::list<TestProfileResults> profileResults;
};
using ChannelResultsList = std::list<TestChannelResults>;

template <class List>
auto& entry(List& list, int index) {
    return *std::next(list.begin(), index);
}

TEST_F(WholeBodyTest, CalculateChecksTheMeasurement) {
    constexpr std::int32_t wbWeighting = 16;  // Wk
    constexpr std::int32_t haWeighting = 21;  // Wh
    auto measurement = [&](std::int32_t filter) {
        ChannelResultsList results(3);
        list_ex<ChannelInfo> infos(3);
        const VLMResults* axes[] = {&x, &y, &z};
        for (int i = 0; i < 3; ++i) {
            TestProfileResults p;
            p.resultsMask.set(TestProfileResults::vlmBit);
            p.vlmResults = *axes[i];
            entry(results, i).profileResults.push_back(p);
            ProfileInfo profile;
            profile.filter = FilterType(0, true, filter);
            entry(infos, i).profilesInfo.push_back(profile);
        }
        return std::make_pair(results, infos);
    };
    UnitInfo otherModel;
    otherModel.unitType = 1;
    UnitInfo m21;
    m21.unitType = instrument_models::code(L"M21").value();
    ASSERT_NE(otherModel.unitType, m21.unitType);

    const VibDoseInfo info = settings(VibDoseInfo::wholeBody, 14400000);
    auto [results, infos] = measurement(wbWeighting);
    ASSERT_TRUE(FilterType(0, true, wbWeighting).isWholeBodyWeighting());
    ASSERT_TRUE(FilterType(0, true, haWeighting).isHandArmWeighting());
    EXPECT_TRUE(r.calculate(info, results, infos, otherModel, nullptr));
    EXPECT_EQ(level(r, 0x1), 11500);

    auto [haResults, haInfos] = measurement(haWeighting);
    r.vibDoseResultsMask = 0x1;
    EXPECT_FALSE(r.calculate(info, haResults, haInfos, otherModel, nullptr));
    EXPECT_EQ(r.vibDoseResultsMask, 0u);                               // cleared first
    EXPECT_TRUE(r.calculate(info, haResults, haInfos, m21, nullptr));  // models that do not say

    struct Break {
        const char* name;
        void (*apply)(VibDoseInfo&, ChannelResultsList&, list_ex<ChannelInfo>&);
    };
    const Break breaks[] = {
        {"channel 0", [](VibDoseInfo& i, auto&, auto&) { i.xAxisChannel = 0; }},
        {"channel beyond results", [](VibDoseInfo& i, auto&, auto&) { i.zAxisChannel = 4; }},
        {"fewer settings", [](VibDoseInfo&, auto&, auto& s) { s.pop_back(); }},
        {"no profile", [](VibDoseInfo&, auto& c, auto&) { entry(c, 1).profileResults.clear(); }},
        {"no profile settings", [](VibDoseInfo&, auto&, auto& s) { entry(s, 1).profilesInfo.clear(); }},
        {"no VLM results",
         [](VibDoseInfo&, auto& c, auto&) {
             entry(c, 2).profileResults.front().resultsMask.reset(TestProfileResults::vlmBit);
         }},
    };
    for (const Break& b : breaks) {
        VibDoseInfo i = info;
        auto c = results;
        auto s = infos;
        b.apply(i, c, s);
        EXPECT_FALSE(r.calculate(i, c, s, otherModel, nullptr)) << b.name;
        EXPECT_EQ(r.vibDoseResultsMask, 0u) << b.name;
    }
}

}  // namespace

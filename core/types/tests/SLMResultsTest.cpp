#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/types/DoseMeterInfo.hpp"
#include "core/types/SLMResults.hpp"

namespace {

using S = SLMResults;

TEST(SLMResultsTest, NewRecordHasNoValues) {
    const SLMResults r;
    Db100 level;
    double d = 0;
    DateTimeSpan span;
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        EXPECT_FALSE(r.getLevel(bit, level)) << bit;
        EXPECT_FALSE(r.getDouble(bit, d)) << bit;
        EXPECT_FALSE(r.getSpan(bit, span)) << bit;
    }
    std::vector<double> values{1.0};
    r.getValues(values, true);
    EXPECT_TRUE(values.empty());
}

TEST(SLMResultsTest, GettersTakeOneBitOfTheirOwnKind) {
    SLMResults r;
    r.slmResultsMask = S::peakBit | S::maxBit | S::selfVibOvlBit | S::dfBit | S::kurtosisBit;
    r.undefinedMask = S::maxBit;
    r.peak = Db100(120.5);
    r.max = Db100(99.25);
    r.selfVibOvl = DateTimeSpan(2500);
    r.df = Frequency(31.5);
    r.kurtosis = 4.5;

    Db100 level;
    EXPECT_TRUE(r.getLevel(S::peakBit, level));
    EXPECT_EQ(level.db100, 12050);
    EXPECT_TRUE(r.getLevel(S::maxBit, level));  // presence alone counts
    EXPECT_EQ(level.db100, 9925);
    EXPECT_TRUE(r.isUndefined(S::maxBit));
    EXPECT_FALSE(r.getLevel(S::peakBit | S::maxBit, level));  // several bits
    EXPECT_FALSE(r.getLevel(S::minBit, level));               // absent
    EXPECT_FALSE(r.getLevel(S::selfVibOvlBit, level));        // a duration
    EXPECT_FALSE(r.getLevel(S::dfBit, level));                // a frequency

    double d = 0;
    EXPECT_TRUE(r.getDouble(S::dfBit, d));
    EXPECT_DOUBLE_EQ(d, 31.5);
    EXPECT_TRUE(r.getDouble(S::kurtosisBit, d));
    EXPECT_DOUBLE_EQ(d, 4.5);
    EXPECT_FALSE(r.getDouble(S::peakBit, d));

    DateTimeSpan span;
    EXPECT_TRUE(r.getSpan(S::selfVibOvlBit, span));
    EXPECT_EQ(span.GetTotalMilliseconds(), 2500);
    EXPECT_FALSE(r.getSpan(S::peakTimeBit, span));  // absent

    SLMResults other;
    other.slmResultsMask = r.slmResultsMask;
    EXPECT_TRUE(r.sameResultsMask(other));  // values and undefined masks are not compared
    other.slmResultsMask |= S::leqBit;
    EXPECT_FALSE(r.sameResultsMask(other));

    r.clearMasks();
    EXPECT_FALSE(r.getLevel(S::peakBit, level));
    EXPECT_EQ(r.peak.db100, 12050);
}

TEST(SLMResultsTest, ResultKindsOfBits) {
    for (std::uint32_t bit = 1; bit <= S::kurtosisBit; bit <<= 1) {
        const ComplexResultType kind = S::getResultType(bit);
        EXPECT_NE(kind.simple_type, 0) << bit;
        EXPECT_EQ(kind.complex_type, 0);
        EXPECT_EQ(S::getResultBit(kind.simple_type), bit);
    }
    EXPECT_EQ(S::getResultType(S::leqBit), ComplexResultType(6));
    EXPECT_EQ(S::getResultType(S::selBit), ComplexResultType(7));
    EXPECT_EQ(S::getResultType(S::lepdBit), ComplexResultType(23));
    EXPECT_EQ(S::getResultType(S::peakTimeBit), ComplexResultType(276));
    EXPECT_EQ(S::getResultType(0x800000), ComplexResultType());
    EXPECT_EQ(S::getResultType(S::peakBit | S::maxBit), ComplexResultType());
    EXPECT_EQ(S::getResultBit(4), 0U);
    EXPECT_TRUE(S::isSpanBit(S::selfVibOvlBit));
    EXPECT_FALSE(S::isLevelBit(S::selfVibOvlBit));
    EXPECT_TRUE(S::isLevelBit(S::leqBit));
}

TEST(SLMResultsTest, ValuesInDisplayOrder) {
    SLMResults r;
    r.slmResultsMask = S::definedBits;
    // Each level holds its position in the display order.
    Db100* levels[] = {&r.peak, &r.max,  &r.min, &r.spl, &r.leq, &r.sel, &r.lepd, &r.lden, &r.ltm3, &r.ltm5,
                       &r.lr15, &r.lr60, &r.lr1, &r.lr2, &r.lca, &r.ex,  &r.sd,   &r.le1,  &r.le2};
    for (int i = 0; i < 19; ++i) {
        *levels[i] = Db100(i + 1.0);
    }
    r.selfVibOvl = DateTimeSpan(90999);
    r.df = Frequency(1000.0);
    r.peakTime = DateTimeSpan(1234);
    r.kurtosis = 3.5;

    std::vector<double> values;
    r.getValues(values, false);
    EXPECT_EQ(values,
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    r.getValues(values, true);
    EXPECT_EQ(values, (std::vector<double>{1,  2,  3,  4,  5,    6,    7,   8,  9,  10, 11, 12,
                                           13, 14, 15, 90, 1000, 1234, 3.5, 16, 17, 18, 19}));

    r.slmResultsMask = S::leqBit | S::kurtosisBit;
    r.getValues(values, true);
    EXPECT_EQ(values, (std::vector<double>{5, 3.5}));
}

TEST(SLMResultsTest, DerivedSelAndLepd) {
    struct Case {
        const char* name;
        std::int64_t measureMs;
        std::int64_t exposureMs;
        bool leqUndefined;
        std::optional<int> presentSel;  // a SEL the instrument delivered
        std::uint32_t requested;
        std::optional<int> sel;  // hundredths of a dB; absent: no value
        std::optional<int> lepd;
    };
    const std::uint32_t both = S::selBit | S::lepdBit;
    // Leq 80 dB: SEL over 3600 s is 80 + 35.563; LEPd over 8 h is 80 + 44.594 - 44.59.
    const Case cases[] = {
        {"one hour", 3600000, 28800000, false, {}, both, 11556, 8000},
        {"part seconds are dropped", 3600999, 28800000, false, {}, both, 11556, 8000},
        {"four hours of exposure", 60000, 14400000, false, {}, both, 9778, 7699},
        {"only SEL requested", 3600000, 28800000, false, {}, S::selBit, 11556, {}},
        {"delivered SEL is kept", 3600000, 28800000, false, 5000, both, 5000, 8000},
        {"undefined Leq derives nothing", 3600000, 28800000, true, {}, both, {}, {}},
        {"under one second gives no SEL", 999, 28800000, false, {}, both, {}, 8000},
        {"no exposure time gives no LEPd", 3600000, 0, false, {}, both, 11556, {}},
        {"negative durations give nothing", -5000, -1000, false, {}, both, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoseMeterInfo dose;
        dose.doseExposureTime = DateTimeSpan(c.exposureMs);
        SLMResults r;
        r.slmResultsMask = S::leqBit;
        r.leq = Db100(80.0);
        r.measureTime = DateTimeSpan(c.measureMs);
        if (c.leqUndefined) {
            r.undefinedMask = S::leqBit;
        }
        if (c.presentSel) {
            r.slmResultsMask |= S::selBit;
            r.sel = Db100::fromRaw(*c.presentSel);
        }
        r.calcDerivedResults(dose, c.requested);

        Db100 level;
        EXPECT_EQ(r.getLevel(S::selBit, level) ? std::optional<int>(level.db100) : std::nullopt, c.sel);
        EXPECT_EQ(r.getLevel(S::lepdBit, level) ? std::optional<int>(level.db100) : std::nullopt, c.lepd);
    }
}

// The measurement's setup record as the calculation takes it.
struct MeasureSetup {
    DoseMeterInfo doseMeterInfo;
};

TEST(SLMResultsTest, DerivedValuesFromMeasurementSetup) {
    MeasureSetup setup;
    setup.doseMeterInfo.doseExposureTime = DateTimeSpan(0, 1, 0, 0, 0);
    SLMResults r;
    r.slmResultsMask = S::leqBit;
    r.leq = Db100(70.0);
    r.calcDerivedResults(setup, S::lepdBit);
    Db100 level;
    ASSERT_TRUE(r.getLevel(S::lepdBit, level));
    EXPECT_EQ(level.db100, 6097);  // 70 + 35.563 - 44.59
}

}  // namespace

#include "core/engine/SLMBlockFunc.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/types/DoseMeterInfo.hpp"
#include "core/types/SeqInfo.hpp"

namespace {

using R = SLMResults;

R slm(std::uint32_t mask, double leq, double peak = 0.0) {
    R r;
    r.slmResultsMask = mask;
    r.leq = Db100(leq);
    r.peak = Db100(peak);
    return r;
}

class SLMBlockFuncTest : public ::testing::Test {
protected:
    // Feeds records of one second each, as a total over a range does.
    R reduce(const std::vector<R>& records) {
        f.onStep(DateTimeSpan(1000));
        std::int64_t tick = 0;
        for (const R& r : records)
            f(r, DateTimeSpan(tick += 1000), 0);
        return f.result();
    }

    DoseMeterInfo settings;
    SeqInfo channel = [] {
        SeqInfo i;
        i.seqType = SeqInfo::channelLevel;
        return i;
    }();
    SeqInfo profile = [] {
        SeqInfo i;
        i.seqType = SeqInfo::profileLevel;
        return i;
    }();
    SLMBlockFunc f{&settings, &profile};
};

TEST_F(SLMBlockFuncTest, ReducesEachFieldByItsKindAndDerivesTheRest) {
    const R r = reduce({slm(0x11, 60.0, 80.0), slm(0x11, 70.0, 85.0)});
    EXPECT_EQ(r.leq.db100, 6740);
    EXPECT_EQ(r.peak.db100, 8500);
    EXPECT_EQ(r.measureTime, DateTimeSpan(2000));
    // SEL and LEPd are derived from the reduced Leq: 67.40 + 10 log10(2 s); 67.40 + 10 log10(8 h) - 44.59.
    EXPECT_EQ(r.slmResultsMask, 0x11u | R::selBit | R::lepdBit);
    EXPECT_EQ(r.sel.db100, 7041);
    EXPECT_EQ(r.lepd.db100, 6740);
}

TEST_F(SLMBlockFuncTest, FieldKindsTable) {
    struct Case {
        std::string name;
        std::uint32_t bit;
        Db100 R::*field;
        double a, b, expected;
    };
    const std::vector<Case> cases = {
        {"peak by maximum", R::peakBit, &R::peak, 90, 80, 90},
        {"max by maximum", R::maxBit, &R::max, 70, 75, 75},
        {"min by minimum", R::minBit, &R::min, 40, 35, 35},
        {"spl keeps last", R::splBit, &R::spl, 50, 55, 55},
        {"lden energy mean", R::ldenBit, &R::lden, 60, 70, 67.40},
        {"ltm5 energy mean", R::ltm5Bit, &R::ltm5, 70, 70, 70},
        {"lr60 keeps last", R::lr60Bit, &R::lr60, 62, 61, 61},
        {"lr2 keeps last", R::lr2Bit, &R::lr2, 62, 63, 63},
        {"sd energy mean", R::sdBit, &R::sd, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.reset();
        R a, b;
        a.slmResultsMask = b.slmResultsMask = c.bit;
        a.*c.field = Db100(c.a);
        b.*c.field = Db100(c.b);
        const R r = reduce({a, b});
        EXPECT_EQ(r.slmResultsMask & c.bit, c.bit);
        EXPECT_EQ((r.*c.field).db100, Db100(c.expected).db100);
    }
}

TEST_F(SLMBlockFuncTest, FieldOfSomeRecordsIsTheMeanOfThoseOnly) {
    R a = slm(0x10 | R::ldenBit, 60.0);
    a.lden = Db100(65.0);
    const R r = reduce({a, slm(0x10, 70.0)});
    EXPECT_NE(r.slmResultsMask & R::ldenBit, 0u);
    EXPECT_EQ(r.lden.db100, 6500);
}

TEST_F(SLMBlockFuncTest, DerivedBitsAreRecomputedNotCarried) {
    R a = slm(0x10 | R::selBit | R::lepdBit | R::le1Bit, 60.0);
    a.sel = Db100(99.0);
    a.le1 = Db100(50.0);
    const R r = reduce({a});
    EXPECT_EQ(r.sel.db100, 6000);  // 60 + 10 log10(1 s)
    EXPECT_EQ(r.slmResultsMask & R::le1Bit, 0u);
}

TEST_F(SLMBlockFuncTest, LcaOnlyForChannelSequences) {
    R a = slm(0x10 | R::lcaBit, 60.0);
    a.lca = Db100(5.0);
    R b = slm(0x10 | R::lcaBit, 70.0);
    b.lca = Db100(5.0);
    R r = reduce({a, b});
    EXPECT_EQ(r.slmResultsMask & R::lcaBit, 0u);

    SLMBlockFunc onChannel(&settings, &channel);
    onChannel.onStep(DateTimeSpan(1000));
    onChannel(a, DateTimeSpan(1000), 0);
    onChannel(b, DateTimeSpan(2000), 0);
    r = onChannel.result();
    EXPECT_NE(r.slmResultsMask & R::lcaBit, 0u);
    EXPECT_EQ(r.lca.db100, 500);  // LCeq 72.40 - LAeq 67.40
}

TEST_F(SLMBlockFuncTest, LaterBlockWithoutAFieldDoesNotReportZero) {
    R withLden = slm(0x10 | R::ldenBit, 60.0);
    withLden.lden = Db100(65.0);
    reduce({withLden});
    f.reset();
    const R r = reduce({slm(0x10, 70.0)});
    // The template keeps the union of the run's masks, but this block had no Lden: no value, not 0 dB.
    EXPECT_EQ(r.slmResultsMask & R::ldenBit, 0u);
    EXPECT_EQ(r.leq.db100, 7000);
}

TEST_F(SLMBlockFuncTest, UndeterminedValuesStayOutOfTheMean) {
    R undetermined = slm(0x10, 90.0);
    undetermined.undefinedMask = R::leqBit;
    R r = reduce({undetermined, slm(0x10, 70.0)});
    EXPECT_EQ(r.leq.db100, 7000);
    EXPECT_FALSE(r.isUndefined(R::leqBit));
    EXPECT_NE(r.slmResultsMask & R::selBit, 0u);

    f.reset();
    r = reduce({undetermined, undetermined});
    EXPECT_NE(r.slmResultsMask & R::leqBit, 0u);
    EXPECT_TRUE(r.isUndefined(R::leqBit));
    EXPECT_EQ(r.slmResultsMask & R::selBit, 0u);
}

TEST_F(SLMBlockFuncTest, OverloadTimeIsSummedAndCountsAreKept) {
    R a, b;
    a.slmResultsMask = b.slmResultsMask = R::selfVibOvlBit;
    a.selfVibOvl = DateTimeSpan(1500);
    b.selfVibOvl = DateTimeSpan(250);
    const R r = reduce({a, b});
    EXPECT_EQ(r.selfVibOvl, DateTimeSpan(1750));
    EXPECT_EQ(f.validCount(), 2);
}

TEST_F(SLMBlockFuncTest, RecordLengthIsToldAgainAfterReset) {
    reduce({slm(0x10, 60.0)});
    f.reset();
    f(slm(0x10, 60.0), DateTimeSpan(1000), 0);
    EXPECT_EQ(f.result().measureTime, DateTimeSpan());
    EXPECT_EQ(f.step(), DateTimeSpan());
}

TEST_F(SLMBlockFuncTest, EmptyBlockGivesTheTemplateWithoutValues) {
    SLMBlockFunc fresh(nullptr, nullptr);
    EXPECT_TRUE(fresh.isEmpty());
    const R r = fresh.result();
    EXPECT_EQ(r.slmResultsMask, 0u);
    EXPECT_EQ(r.measureTime, DateTimeSpan());
}

}  // namespace

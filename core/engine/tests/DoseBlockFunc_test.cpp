#include "core/engine/DoseBlockFunc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/types/DoseMeterInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SeqInfo.hpp"

namespace {

using R = DoseMeterResults;

class DoseBlockFuncTest : public ::testing::Test {
protected:
    DoseBlockFuncTest() {
        profileRecord.seqType = SeqInfo::profileLevel;
        profileRecord.profileInfo = &profileInfo;
    }

    R reduce(DoseBlockFunc& f, const std::vector<R>& records, std::int64_t firstTick = 1000) {
        std::int64_t tick = firstTick - 1000;
        for (const R& r : records)
            f(r, DateTimeSpan(tick += 1000), 0);
        return f.result();
    }

    DoseMeterInfo settings;
    ProfileInfo profileInfo{1, 2};
    SeqInfo profileRecord;
};

R dose(std::uint32_t mask) {
    R r;
    r.doseMeterResultsMask = mask;
    return r;
}

TEST_F(DoseBlockFuncTest, CountedGapsWeighInTheAverageLevel) {
    DoseBlockFunc f(&settings, &profileRecord);
    f.onStep(DateTimeSpan(1000));
    DateTimeSpan tick(1000);
    EXPECT_FALSE(f.fillEmpty(tick, DateTimeSpan(2000), DateTimeSpan(1000), true, 100));
    R a = dose(R::lavBit);
    a.lav = Db100(80.0);
    const R r = reduce(f, {a, a}, 3000);
    EXPECT_EQ(f.exchangeRate(), 3.0);
    EXPECT_EQ(r.lav.db100, 7699);

    // Slots filled after the last Lav record do not reach it.
    tick = DateTimeSpan(5000);
    f.fillEmpty(tick, DateTimeSpan(6000), DateTimeSpan(1000), true, 100);
    EXPECT_EQ(f.result().lav.db100, 7699);
}

TEST_F(DoseBlockFuncTest, ExchangeRateOfTheProfile) {
    settings.doseExchangeRate = 5;
    settings.exchangeRateEx[2] = 4;
    DoseBlockFunc f(&settings, &profileRecord);
    EXPECT_EQ(f.exchangeRate(), settings.getExchangeRate(2));
    R a = dose(R::lavBit);
    a.lav = Db100(70.0);
    R b = dose(R::lavBit);
    b.lav = Db100(78.0);
    // At 4 dB the levels are 17.5 and 19.5 halvings: 4 log2((2^17.5 + 2^19.5) / 2).
    const double expected = 4.0 * std::log2((std::pow(2.0, 17.5) + std::pow(2.0, 19.5)) / 2.0);
    EXPECT_EQ(reduce(f, {a, b}).lav.db100, Db100(expected).db100);
}

TEST_F(DoseBlockFuncTest, CountsTimesAndKurtosis) {
    DoseBlockFunc f(&settings, &profileRecord);
    R a = dose(R::pctcBit | R::ultBit | R::idleBit | R::kurtosisBit);
    a.pctc = 3;
    a.ult = DateTimeSpan(1500);
    a.idle = DateTimeSpan(10);
    a.kurtosis = 4.0;
    R b = a;
    b.pctc = 4;
    b.ult = DateTimeSpan(2500);
    b.kurtosis = 16.0;
    const R r = reduce(f, {a, b});
    EXPECT_EQ(r.pctc, 7);
    EXPECT_EQ(r.ult, DateTimeSpan(4000));
    EXPECT_EQ(r.idle, DateTimeSpan(20));
    EXPECT_NEAR(r.kurtosis, 8.0, 1e-12);
    EXPECT_NE(r.doseMeterResultsMask & R::kurtosisBit, 0u);
}

TEST_F(DoseBlockFuncTest, KurtosisOfZeroHasNoValue) {
    DoseBlockFunc f(&settings, &profileRecord);
    R a = dose(R::kurtosisBit | R::leqBit);
    a.kurtosis = 0.0;
    a.leq = Db100(80.0);
    const R r = reduce(f, {a});
    EXPECT_EQ(r.doseMeterResultsMask & R::kurtosisBit, 0u);
    EXPECT_EQ(r.leq.db100, 8000);
}

TEST_F(DoseBlockFuncTest, BreaksAddLengthButNoMissingSlots) {
    DoseBlockFunc f(&settings, &profileRecord);
    f.onStep(DateTimeSpan(1000));
    f.onBreak(DateTimeSpan(5000), DateTimeSpan(10000), 1);
    EXPECT_EQ(f.missingLength(), DateTimeSpan(5000));
    EXPECT_EQ(f.missingCount(), 0);
    EXPECT_EQ(f.recordLength(), DateTimeSpan(1000));
}

TEST_F(DoseBlockFuncTest, ReducedLevelsYieldTheDerivedDoseValues) {
    DoseBlockFunc f(&settings, &profileRecord);
    f.onStep(DateTimeSpan(1000));
    R a = dose(R::leqBit | R::tlavBit | R::doseBit | R::sel8Bit);
    a.leq = Db100(80.0);
    a.tlav = Db100(85.0);
    a.sel8 = Db100(1.0);
    const R r = reduce(f, {a, a});
    EXPECT_EQ(r.measureTime, DateTimeSpan(2000));
    EXPECT_EQ(r.sel8.db100, 12460);  // 80 + 44.6, not carried from the record
    // The same derivation on a record with the reduced fields gives the same dose.
    R expected = dose(R::leqBit | R::tlavBit);
    expected.leq = r.leq;
    expected.tlav = r.tlav;
    expected.measureTime = r.measureTime;
    expected.calcDerivedResults(settings, profileInfo, R::definedBits);
    EXPECT_EQ(r.doseMeterResultsMask, expected.doseMeterResultsMask);
    EXPECT_EQ(r.dose, expected.dose);
}

TEST_F(DoseBlockFuncTest, LcaNeedsAChannelSequence) {
    R a = dose(R::leqBit | R::lcaBit);
    a.leq = Db100(70.0);
    a.lca = Db100(3.0);
    DoseBlockFunc onProfile(&settings, &profileRecord);
    EXPECT_EQ(reduce(onProfile, {a}).doseMeterResultsMask & R::lcaBit, 0u);
    SeqInfo channel = profileRecord;
    channel.seqType = SeqInfo::channelLevel;
    DoseBlockFunc onChannel(&settings, &channel);
    const R r = reduce(onChannel, {a, a});
    EXPECT_NE(r.doseMeterResultsMask & R::lcaBit, 0u);
    EXPECT_EQ(r.lca.db100, 300);
}

}  // namespace

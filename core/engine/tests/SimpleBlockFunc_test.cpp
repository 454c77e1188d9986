#include "core/engine/SimpleBlockFunc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"

namespace {

using Factory = std::function<std::unique_ptr<SimpleBlockFunc>()>;

template <class F>
Factory make(double parameter = 0.0) {
    return [parameter] { return std::make_unique<F>(parameter); };
}

void feed(SimpleBlockFunc& f, const std::vector<double>& values) {
    std::int64_t tick = 0;
    for (double v : values) {
        tick += 1000;
        f(v, DateTimeSpan(tick), 0);
    }
}

struct KindCase {
    std::string name;
    Factory factory;
    std::vector<double> values;
    double expected;
    bool empty;
};

TEST(SimpleBlockFuncTest, KindsReduceRecordsAsExpected) {
    const double nan = std::nan("");
    const std::vector<KindCase> cases = {
        {"rms", make<SimpleBlockFuncRms>(), {60, 70, 80}, 10 * std::log10(1.11e8 / 3), false},
        {"rms empty", make<SimpleBlockFuncRms>(), {}, 0.0, true},
        {"lav 3 dB", make<SimpleBlockFuncLav>(3.0), {70, 80}, 10 * std::log10((1e7 + 1e8) / 2), false},
        // 5 dB: the levels are 14 and 16 halvings, 5 log2((2^14 + 2^16) / 2).
        {"lav 5 dB", make<SimpleBlockFuncLav>(5.0), {70, 80}, 5 * std::log2(40960.0), false},
        {"lav empty", make<SimpleBlockFuncLav>(3.0), {}, 0.0, true},
        {"peak", make<SimpleBlockFuncPeak>(), {3, -1, 5, 5}, 5, false},
        {"peak first replaces", make<SimpleBlockFuncPeak>(), {-10, -20}, -10, false},
        {"min", make<SimpleBlockFuncMin>(), {5, 2, 9}, 2, false},
        {"min first replaces", make<SimpleBlockFuncMin>(), {10, 12}, 10, false},
        {"sum", make<SimpleBlockFuncSum>(), {1, 2, 3.5}, 6.5, false},
        {"none keeps last", make<SimpleBlockFuncNone>(), {1, 2, 3}, 3, false},
        {"running keeps last", make<SimpleBlockFuncRunningLeq>(), {50, 40}, 40, false},
        {"geometric mean", make<SimpleBlockFuncGeomMean>(), {4, 16}, 8, false},
        {"geometric mean empty", make<SimpleBlockFuncGeomMean>(), {}, 1, true},
        // log10(0) has no value: the block has none either, instead of carrying -inf or NaN on.
        {"geometric mean of zero", make<SimpleBlockFuncGeomMean>(), {4, 0, 16}, nan, true},
        {"geometric mean of negative", make<SimpleBlockFuncGeomMean>(), {-2}, nan, true},
        // An exchange rate of 0 gives a divisor of 0: no value.
        {"lav rate 0", make<SimpleBlockFuncLav>(0.0), {70}, nan, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = c.factory();
        feed(*f, c.values);
        EXPECT_EQ(f->isEmpty(), c.empty);
        if (!std::isnan(c.expected)) {
            EXPECT_NEAR(f->result(), c.expected, 1e-9);
        }
        EXPECT_EQ(f->validCount(), static_cast<std::int64_t>(c.values.size()));
    }
}

TEST(SimpleBlockFuncTest, HandCheckedLevels) {
    SimpleBlockFuncRms rms(0.0);
    feed(rms, {60, 70, 80});
    EXPECT_NEAR(rms.result(), 75.68, 0.005);
    SimpleBlockFuncLav lav5(5.0);
    feed(lav5, {70, 80});
    EXPECT_NEAR(lav5.parameter(), 16.61, 0.005);
    EXPECT_NEAR(lav5.result(), 76.61, 0.005);
    SimpleBlockFuncLav lav3(3.0);
    EXPECT_EQ(lav3.parameter(), 10.0);  // not 3 / log10(2)
}

TEST(SimpleBlockFuncTest, PartialBlockWeighsLikeItsRecords) {
    SimpleBlockFuncRms records(0.0);
    feed(records, std::vector<double>(10, 70.0));
    feed(records, {80.0});
    SimpleBlockFuncRms blocks(0.0);
    const float v = 70.0f;
    blocks.addBlock(&v, DateTimeSpan(10000), 0, fill_kind::record, 10, 0, 0);
    blocks(80.0, DateTimeSpan(11000), 0);
    EXPECT_EQ(blocks.validCount(), 11);
    EXPECT_NEAR(blocks.result(), records.result(), 1e-6);

    // A partial block without data is counted but not reduced.
    SimpleBlockFuncSum sum(0.0);
    const float big = 100.0f;
    sum.addBlock(&big, DateTimeSpan(5000), 0x4, fill_kind::noData, 0, 5, 2);
    EXPECT_EQ(sum.result(), 0.0);
    EXPECT_EQ(sum.emptyCount(), 5);
    EXPECT_EQ(sum.missingCount(), 2);
    EXPECT_EQ(sum.lastTick(), DateTimeSpan(5000));
    EXPECT_EQ(sum.lastValidTick(), DateTimeSpan());
    EXPECT_EQ(sum.statusFlags(), 0x4);
}

TEST(SimpleBlockFuncTest, LavCountsMissingSlotsWithoutEnergy) {
    SimpleBlockFuncLav lav(3.0);
    DateTimeSpan tick(1000);
    EXPECT_FALSE(lav.fillEmpty(tick, DateTimeSpan(2000), DateTimeSpan(1000), true, 10));
    lav(80.0, DateTimeSpan(3000), 0);
    lav(80.0, DateTimeSpan(4000), 0);
    EXPECT_EQ(lav.missingCount(), 2);
    EXPECT_NEAR(lav.result(), 80.0 - 10 * std::log10(2.0), 1e-9);
    EXPECT_EQ(Db100(lav.result()).db100, 7699);

    // Missing slots only: no level to give.
    SimpleBlockFuncLav gaps(3.0);
    DateTimeSpan t(1000);
    gaps.fillEmpty(t, DateTimeSpan(3000), DateTimeSpan(1000), true, 10);
    EXPECT_EQ(gaps.missingCount(), 3);
    EXPECT_TRUE(gaps.isEmpty());
}

TEST(SimpleBlockFuncTest, TlavWeighsByRecordLength) {
    SimpleBlockFuncTlav tlav(3.0);
    tlav.onStep(DateTimeSpan(1000));
    feed(tlav, {80, 80});
    EXPECT_EQ(tlav.totalLength(), DateTimeSpan(2000));
    EXPECT_NEAR(tlav.result(), 80.0 + 10 * std::log10(2.0), 1e-9);
    EXPECT_EQ(tlav.step(), DateTimeSpan());  // the record length is its own

    // A break adds its length to the time base but no missing slots (the base step stays 0).
    tlav.onBreak(DateTimeSpan(5000), DateTimeSpan(9000), 1);
    EXPECT_EQ(tlav.missingCount(), 0);
    EXPECT_EQ(tlav.missingLength(), DateTimeSpan(5000));

    // Without a record length there is no time base: no value rather than NaN.
    SimpleBlockFuncTlav untold(3.0);
    feed(untold, {80});
    EXPECT_TRUE(untold.isEmpty());
    EXPECT_EQ(untold.result(), 0.0);
    EXPECT_TRUE(std::isfinite(untold.accumulator()));

    tlav.reset();
    EXPECT_EQ(tlav.recordLength(), DateTimeSpan());
    EXPECT_EQ(tlav.totalLength(), DateTimeSpan());
}

TEST(SimpleBlockFuncTest, GeomMeanStopsReducingWhenTheOwnerStops) {
    SimpleBlockFuncGeomMean g(0.0);
    unsigned char keepGoing = 1;
    g.setContinueFlag(&keepGoing);
    EXPECT_TRUE(g(4.0, DateTimeSpan(1000), 0));
    keepGoing = 0;
    EXPECT_FALSE(g(16.0, DateTimeSpan(2000), 0));
    EXPECT_NEAR(g.result(), 4.0, 1e-12);
    EXPECT_EQ(g.validCount(), 2);
}

TEST(SimpleBlockFuncTest, ResetClearsTheBlockOnly) {
    SimpleBlockFuncPeak p(0.0);
    unsigned char stop = 0;
    p.setContinueFlag(&stop);
    p.heldFlag() = 1;
    p.onStep(DateTimeSpan(1000));
    p(90.0, DateTimeSpan(1000), 0x2);
    p.reset();
    EXPECT_EQ(p.result(), 0.0);
    EXPECT_EQ(p.validCount(), 0);
    EXPECT_EQ(p.statusFlags(), 0);
    EXPECT_EQ(p.step(), DateTimeSpan());
    EXPECT_EQ(p.lastTick(), DateTimeSpan());
    EXPECT_EQ(p.heldFlag(), 1);
    EXPECT_FALSE(p(10.0, DateTimeSpan(2000), 0));  // still the owner's flag
    EXPECT_EQ(p.result(), 10.0);                   // first record of the new block
}

}  // namespace

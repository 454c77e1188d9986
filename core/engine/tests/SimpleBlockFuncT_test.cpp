#include "core/engine/SimpleBlockFuncT.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<Int100> values(const std::vector<std::int32_t>& raw) {
    std::vector<Int100> out;
    out.reserve(raw.size());
    for (std::int32_t v : raw)
        out.push_back(Int100::fromRaw(v));
    return out;
}

TEST(SimpleBlockFuncTTest, Int100KindsTable) {
    struct Case {
        const char* name;
        std::unique_ptr<BlockFunc<Int100>> f;
        std::vector<std::int32_t> block;
        std::int32_t expected;
        bool empty;
    };
    std::vector<Case> cases;
    cases.push_back({"avg", std::make_unique<SimpleBlockFuncAvgT<Int100>>(), {1234, 1236}, 1235, false});
    // 12.34 + 12.35 + 12.35 = 37.04, / 3 = 12.3466 -> 1235
    cases.push_back(
        {"avg rounds", std::make_unique<SimpleBlockFuncAvgT<Int100>>(), {1234, 1235, 1235}, 1235, false});
    // -1.0166 rounds to -1.02: floor(x * 100 + 0.5) rounds halves up, so the test avoids a tie.
    cases.push_back(
        {"avg negative", std::make_unique<SimpleBlockFuncAvgT<Int100>>(), {-101, -102, -102}, -102, false});
    cases.push_back(
        {"max", std::make_unique<SimpleBlockFuncMaxT<Int100>>(), {1234, 1500, -200}, 1500, false});
    cases.push_back(
        {"peak", std::make_unique<SimpleBlockFuncPeakT<Int100>>(), {1234, 1500, -200}, 1500, false});
    // The first value replaces whatever the accumulator held.
    cases.push_back(
        {"peak below zero", std::make_unique<SimpleBlockFuncPeakT<Int100>>(), {-300, -200}, -200, false});
    cases.push_back(
        {"none", std::make_unique<SimpleBlockFuncNoneT<Int100>>(), {1234, 1500, -200}, -200, false});
    cases.push_back({"avg of nothing", std::make_unique<SimpleBlockFuncAvgT<Int100>>(), {}, 0, true});
    cases.push_back({"peak of nothing", std::make_unique<SimpleBlockFuncPeakT<Int100>>(), {}, 0, true});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t tick = 0;
        for (const Int100& v : values(c.block))
            EXPECT_TRUE((*c.f)(v, DateTimeSpan(tick += 1000), 0, fill_kind::record));
        EXPECT_EQ(c.f->isEmpty(), c.empty);
        EXPECT_EQ(c.f->result().int100, c.expected);
        EXPECT_EQ(c.f->validCount(), static_cast<std::int64_t>(c.block.size()));

        // After a reset the previous block leaves nothing behind.
        c.f->reset();
        EXPECT_TRUE(c.f->isEmpty());
        (*c.f)(Int100::fromRaw(700), DateTimeSpan(5000), 0);
        EXPECT_EQ(c.f->result().int100, 700);
    }
}

TEST(SimpleBlockFuncTTest, RunsWithoutDataAndPartialBlocksReachTheReduction) {
    SimpleBlockFuncAvgT<Int100> f;
    f.onStep(DateTimeSpan(1000));
    f(Int100::fromRaw(1000), DateTimeSpan(1000), 0);
    f(Int100::fromRaw(2000), DateTimeSpan(2000), 0);
    // One counted missing slot: (10 + 20) / 3 = 10.00
    DateTimeSpan tick(3000);
    EXPECT_FALSE(f.fillEmpty(tick, DateTimeSpan(3000), DateTimeSpan(1000), true, 10));
    EXPECT_EQ(f.result().int100, 1000);
    EXPECT_EQ(f.reduction().missingCount(), 1);
    EXPECT_EQ(f.recordCount(), 3);

    // A partial block of four slots with mean 25.00 (in the record's units): (30 + 100) / 7 = 18.57
    const float mean = 25.0f;
    f.addBlock(&mean, DateTimeSpan(7000), 1, fill_kind::record, 4, 0, 0);
    EXPECT_EQ(f.result().int100, 1857);
    EXPECT_FLOAT_EQ(f.resultAsFloat(), static_cast<float>(130.0 / 7.0));
    EXPECT_EQ(f.statusFlags(), 1);

    // Filler records are counted but not reduced.
    SimpleBlockFuncPeakT<Int100> peak;
    peak(Int100::fromRaw(100), DateTimeSpan(1000), 0, fill_kind::record);
    peak(Int100::fromRaw(9999), DateTimeSpan(2000), 0, fill_kind::noData);
    EXPECT_EQ(peak.result().int100, 100);
    EXPECT_EQ(peak.emptyCount(), 1);

    // Plain numbers are not rounded.
    SimpleBlockFuncAvgT<double> plain;
    plain(1.5, DateTimeSpan(1000), 0);
    plain(2.0, DateTimeSpan(2000), 0);
    EXPECT_DOUBLE_EQ(plain.result(), 1.75);
}

}  // namespace

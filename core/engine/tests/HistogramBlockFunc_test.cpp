#include "core/engine/HistogramBlockFunc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Counts = std::vector<std::int64_t>;

HistogramResults histogram(Counts counts, std::int32_t nofClasses = 3) {
    HistogramResults r;
    r.histInfo.nofClasses = nofClasses;
    r.histogram = std::move(counts);
    return r;
}

template <class S>
HistogramResults reduce(const std::vector<HistogramResults>& block, int classes) {
    HistogramBlockFunc<S> f(classes, 0.0);
    std::int64_t tick = 0;
    for (const HistogramResults& r : block)
        f(r, DateTimeSpan(tick += 1000), 0);
    return f.result();
}

TEST(HistogramBlockFuncTest, SumAddsAllRecordsRunningKeepsTheLast) {
    struct Case {
        const char* name;
        std::vector<HistogramResults> block;
        Counts sum;
        Counts running;
    };
    const std::vector<Case> cases = {
        {"two records", {histogram({1, 2, 3}), histogram({10, 0, 5}, 9)}, {11, 2, 8}, {10, 0, 5}},
        // A short record leaves the classes it lacks as they were.
        {"short record", {histogram({1, 2, 3}), histogram({10})}, {11, 2, 3}, {10, 2, 3}},
        {"long record", {histogram({1, 2, 3, 4, 5})}, {1, 2, 3}, {1, 2, 3}},
        // Counts beyond 2^53 keep their size, as doubles do.
        {"large counts",
         {histogram({std::int64_t{1} << 40, 0, 0}), histogram({std::int64_t{1} << 40, 0, 0})},
         {std::int64_t{1} << 41, 0, 0},
         {std::int64_t{1} << 40, 0, 0}},
        // Classes no record had come out as 0.
        {"nothing", {}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HistogramResults sum = reduce<SimpleBlockFuncSum>(c.block, 3);
        const HistogramResults running = reduce<SimpleBlockFuncRunningLeq>(c.block, 3);
        EXPECT_EQ(sum.histogram, c.sum);
        EXPECT_EQ(running.histogram, c.running);
        // The class layout is the first record's.
        const std::int32_t classes = c.block.empty() ? 0 : c.block.front().histInfo.nofClasses;
        EXPECT_EQ(sum.histInfo.nofClasses, classes);
        EXPECT_EQ(running.histInfo.nofClasses, classes);
    }
}

TEST(HistogramBlockFuncTest, PartialBlocksOneFloatPerClass) {
    HistogramBlockFunc<SimpleBlockFuncSum> f(3, 0.0);
    f(histogram({1, 2, 3}), DateTimeSpan(1000), 0);
    const float block[] = {10.0f, std::nanf(""), 7.9f, 100.0f};  // the fourth value has no class
    f.addBlockValues(block, 4, DateTimeSpan(2000), 0, fill_kind::record, 5, 0, 0);
    // 10.9 truncates toward zero.
    EXPECT_EQ(f.result().histogram, (Counts{11, 2, 10}));
    EXPECT_EQ(f.validCount(), 6);
    EXPECT_TRUE(f.hasResultVector());

    std::vector<float> out;
    EXPECT_EQ(f.bandResults(out), 3u);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[0], 11.0f);
    EXPECT_FLOAT_EQ(out[2], 10.9f);

    HistogramBlockFunc<SimpleBlockFuncSum> none(0, 0.0);
    none(histogram({1, 2, 3}), DateTimeSpan(1000), 0);
    EXPECT_TRUE(none.result().histogram.empty());
    EXPECT_EQ(none.bandResults(out), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(HistogramBlockFuncTest, CountConversionIsSafe) {
    struct Case {
        bool hasValue;
        double x;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {true, 3.9, 3},      {true, -3.9, -3},        {false, 5.0, 0},          {true, std::nan(""), 0},
        {true, INFINITY, 0}, {true, 1e30, INT64_MAX}, {true, -1e30, INT64_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(histogram_block::toCount(c.hasValue, c.x), c.expected) << c.x;
}

}  // namespace

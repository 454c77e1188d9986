#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/results/LoggerDoseTotalResults.hpp"

namespace {

using Func = LoggerDoseTotalResults::SeqResultFuncAll;

// Levels with repeats, steps and values outside the counted bins, handed one at a time and in runs
// of seven (so that repeats cross run edges): the same counts and totals either way.
TEST(LoggerDoseTotalRuns, RunsCountAsSingleRecords) {
    std::vector<Db100> levels;
    for (int i = 0; i < 1000; ++i) {
        const int raw = i % 50 < 20 ? 8000 : 6000 + (i * 37) % 4000;
        levels.push_back(Db100::fromRaw(i % 97 == 0 ? -25000 : i % 89 == 0 ? 40000 : raw));
    }
    const std::vector<unsigned char> status(levels.size(), 0);
    Func single(nullptr);
    Func runs(nullptr);
    for (Func* f : {&single, &runs})
        f->setStep(DateTimeSpan(1000));
    for (std::size_t i = 0; i < levels.size(); ++i)
        ASSERT_TRUE(single(levels[i], DateTimeSpan(1000 * static_cast<std::int64_t>(i + 1)), 0));
    for (std::size_t first = 0; first < levels.size(); first += 7) {
        const std::size_t n = std::min<std::size_t>(7, levels.size() - first);
        ASSERT_TRUE(
            runs.onBlock({levels.data() + first, status.data() + first, n,
                          DateTimeSpan(1000 * static_cast<std::int64_t>(first + 1)), DateTimeSpan(1000)}));
    }
    std::array<Db100, LoggerDoseTotalResults::totalCount> a{};
    std::array<Db100, LoggerDoseTotalResults::totalCount> b{};
    EXPECT_EQ(single.recordCount(), 1000);
    EXPECT_EQ(runs.recordCount(), 1000);
    EXPECT_EQ(single.totals(a), runs.totals(b));
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_EQ(a[k].db100, b[k].db100) << "total " << k;
}

// A cancelled walk stops after the record it was on, inside a run of one level too.
TEST(LoggerDoseTotalRuns, CancelStopsAfterTheCurrentRecord) {
    const std::vector<Db100> levels(10, Db100(80.0));
    const std::vector<unsigned char> status(levels.size(), 0);
    bool keepGoing = false;
    Func f(&keepGoing);
    EXPECT_FALSE(
        f.onBlock({levels.data(), status.data(), levels.size(), DateTimeSpan(1000), DateTimeSpan(1000)}));
    EXPECT_EQ(f.recordCount(), 1);
}

}  // namespace

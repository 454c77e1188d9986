#include "core/engine/SimpleBlockFuncVdv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(SimpleBlockFuncVdvTest, FourthPowerSumOfLevels) {
    struct Case {
        const char* name;
        std::vector<double> levels;
        double expected;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"one level stays", {80.0}, 80.0, false},
        // Two equal doses: 5 log10(2) = 1.505 dB more, not a mean.
        {"two equal levels", {80.0, 80.0}, 80.0 + 5.0 * std::log10(2.0), false},
        // 5 log10(10^14 + 10^12) = 70.0216
        {"unequal levels", {70.0, 60.0}, 70.02160627, false},
        {"nothing", {}, 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleBlockFuncVdv f;
        std::int64_t tick = 0;
        for (double l : c.levels)
            f(l, DateTimeSpan(tick += 1000), 0);
        EXPECT_EQ(f.isEmpty(), c.empty);
        EXPECT_NEAR(f.result(), c.expected, 1e-6);
    }
}

TEST(SimpleBlockFuncVdvTest, PartialBlockEntersAsItsSum) {
    SimpleBlockFuncVdv records;
    for (int i = 1; i <= 4; ++i)
        records(80.0, DateTimeSpan(i * std::int64_t{1000}), 0);

    SimpleBlockFuncVdv blocks;
    const float half = static_cast<float>(80.0 + 5.0 * std::log10(2.0));
    blocks.addBlock(&half, DateTimeSpan(2000), 0, fill_kind::record, 2, 0, 0);
    blocks.addBlock(&half, DateTimeSpan(4000), 0, fill_kind::record, 2, 0, 0);
    EXPECT_NEAR(blocks.result(), records.result(), 1e-5);
    EXPECT_NEAR(records.result(), 80.0 + 5.0 * std::log10(4.0), 1e-9);
}

}  // namespace

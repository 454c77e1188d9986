#include "core/engine/SimpleBlockFuncAvg.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    double value;
    int fillKind = fill_kind::record;
};

TEST(SimpleBlockFuncAvgTest, MeanOfRecordsAndCountedMissingSlots) {
    struct Case {
        const char* name;
        std::vector<Step> records;
        std::int64_t missingSteps;  // counted break after the records, in 1 s steps
        double expected;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"three records", {{1.0}, {2.0}, {6.0}}, 0, 3.0, false},
        {"negative values", {{-4.5}, {1.5}}, 0, -1.5, false},
        {"filler is not a value", {{4.0}, {99.0, fill_kind::noData}, {8.0}}, 0, 6.0, false},
        {"missing slots weigh as no value", {{1.0}, {2.0}, {6.0}}, 1, 2.25, false},
        // Missing slots alone give no mean: 0 here would read as a measured 0.
        {"only missing slots", {}, 3, 0.0, true},
        {"nothing", {}, 0, 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleBlockFuncAvg f;
        f.onStep(DateTimeSpan(1000));
        std::int64_t tick = 0;
        for (const Step& s : c.records)
            EXPECT_TRUE(f(s.value, DateTimeSpan(tick += 1000), 0, s.fillKind));
        f.onBreak(DateTimeSpan(1000 * c.missingSteps), DateTimeSpan(tick), 1);
        EXPECT_EQ(f.isEmpty(), c.empty);
        EXPECT_DOUBLE_EQ(f.result(), c.expected);
    }
}

TEST(SimpleBlockFuncAvgTest, PartialBlocksWeighByTheirSlots) {
    // Ten records summing to 50, then nine summing to 72 with one missing slot (block mean 7.2):
    // the mean of all twenty slots, not of the two block means.
    SimpleBlockFuncAvg blocks;
    const float five = 5.0f;
    const float sevenTwo = 7.2f;
    blocks.addBlock(&five, DateTimeSpan(10000), 0, fill_kind::record, 10, 0, 0);
    blocks.addBlock(&sevenTwo, DateTimeSpan(20000), 0, fill_kind::record, 9, 0, 1);
    // A partial block without data adds no value and no weight.
    blocks.addBlock(&five, DateTimeSpan(30000), 0, fill_kind::noData, 0, 10, 0);
    EXPECT_NEAR(blocks.result(), (50.0 + 72.0) / 20.0, 1e-6);
    EXPECT_EQ(blocks.validCount(), 19);
    EXPECT_EQ(blocks.emptyCount(), 10);
}

}  // namespace

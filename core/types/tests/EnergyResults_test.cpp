#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/types/EnergyResults.hpp"

namespace {

EnergyResults record(std::int32_t averaged, double firstMin, std::int32_t firstTag,
                     const std::vector<double>& values) {
    EnergyResults r;
    r.averagedValue = averaged;
    r.firstMin = firstMin;
    r.firstMinTag = firstTag;
    r.secondMin = firstMin;
    r.secondMinTag = firstTag;
    r.values1 = values;
    r.values2 = values;
    r.counts1 = {10, -7};
    r.counts2 = {10, -7};
    return r;
}

TEST(EnergyResultsTest, NewRecordIsEmptyAndCopiesAllMembers) {
    EnergyResults r;
    EXPECT_EQ(r.energyMask, 0);
    EXPECT_EQ(r.averagedValue, 0);
    EXPECT_TRUE(r.values1.empty());
    EXPECT_TRUE(r.counts2.empty());
    EXPECT_EQ(r.duration.GetTotalMilliseconds(), 0);
    EXPECT_EQ(r.summarySecondMinTag(), -1);

    r.energyMask = EnergyResults::secondMinTagBit;
    r.secondMinTag = 7;
    r.values2 = {1.5, 2.5};
    r.counts1 = {3};
    r.seqInfo.chan = 2;
    EnergyResults copy(r);
    EXPECT_EQ(copy.summarySecondMinTag(), 7);
    EXPECT_EQ(copy.values2, r.values2);
    EXPECT_EQ(copy.counts1, r.counts1);
    EXPECT_EQ(copy.seqInfo.chan, 2);
}

TEST(EnergyResultsTest, MergeTakesMinimaWithTheirTagsAndAveragesTowardZero) {
    struct Case {
        std::int32_t acc, other, merged;
    };
    for (const Case& c : {Case{-3, 0, -1}, Case{3, 0, 1}, Case{7, 7, 7},
                          Case{INT32_MAX, INT32_MAX, INT32_MAX}, Case{INT32_MIN, INT32_MIN, INT32_MIN}}) {
        EnergyResults a = record(c.acc, 0, 0, {});
        mergeEnergyResults(a, record(c.other, 0, 0, {}), false);
        EXPECT_EQ(a.averagedValue, c.merged) << c.acc << " + " << c.other;
    }

    EnergyResults acc = record(0, 5.0, 1, {});
    mergeEnergyResults(acc, record(0, 5.0, 2, {}), false);  // equal: the accumulator keeps its tag
    EXPECT_EQ(acc.firstMinTag, 1);
    EXPECT_EQ(acc.secondMinTag, 1);
    mergeEnergyResults(acc, record(0, 4.0, 3, {}), false);
    EXPECT_EQ(acc.firstMin, 4.0);
    EXPECT_EQ(acc.firstMinTag, 3);
    EXPECT_EQ(acc.secondMinTag, 3);
    mergeEnergyResults(acc, record(0, 6.0, 4, {}), false);
    EXPECT_EQ(acc.firstMinTag, 3);
}

TEST(EnergyResultsTest, MergeSumsOrHalvesListsOfEqualLengthOnly) {
    EnergyResults acc = record(0, 0, 0, {1.0, 2.0});
    mergeEnergyResults(acc, record(0, 0, 0, {3.0, 5.0}), false);
    EXPECT_EQ(acc.values1, (std::vector<double>{4.0, 7.0}));
    EXPECT_EQ(acc.counts1, (std::vector<std::int64_t>{20, -14}));

    mergeEnergyResults(acc, record(0, 0, 0, {0.0, 1.0}), true);
    EXPECT_EQ(acc.values2, (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(acc.counts2, (std::vector<std::int64_t>{15, -10}));  // -21 / 2 truncates toward zero

    EnergyResults other = record(9, 0, 0, {1.0, 1.0, 1.0});
    other.counts1 = {1};
    mergeEnergyResults(acc, other, false);
    EXPECT_EQ(acc.values1, (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(acc.counts1, (std::vector<std::int64_t>{15, -10}));
    EXPECT_EQ(acc.counts2, (std::vector<std::int64_t>{25, -17}));  // the other pair still merges
    EXPECT_EQ(acc.averagedValue, 4);
}

TEST(EnergyResultsTest, HugeCountsSaturateInsteadOfOverflowing) {
    EnergyResults acc;
    acc.counts1 = {std::numeric_limits<std::int64_t>::max()};
    EnergyResults other;
    other.counts1 = {0};
    mergeEnergyResults(acc, other, false);  // 2^63 - 1 rounds up to 2^63 as a double
    EXPECT_EQ(acc.counts1[0], std::numeric_limits<std::int64_t>::max());
}

TEST(EnergyResultsTest, DurationAddsOnlyWhenBothRecordsCarryIt) {
    struct Case {
        std::int32_t accMask, otherMask;
        std::int64_t expected;
    };
    for (const Case& c :
         {Case{0x80, 0x80, 3500}, Case{0x80, 0, 1000}, Case{0, 0x80, 1000}, Case{0x88, 0x81, 3500}}) {
        EnergyResults acc, other;
        acc.energyMask = c.accMask;
        other.energyMask = c.otherMask;
        acc.duration = DateTimeSpan(1000);
        other.duration = DateTimeSpan(2500);
        mergeEnergyResults(acc, other, false);
        EXPECT_EQ(acc.duration.GetTotalMilliseconds(), c.expected);
        EXPECT_EQ(acc.energyMask, c.accMask);
    }
}

}  // namespace

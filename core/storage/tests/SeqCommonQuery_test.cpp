#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "core/storage/tests/SeqCommonShape.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

// Ten records of 1000 ms from 1, a pause of 5000, ten more records: [1, 10000], [15001, 25000].
SeqCommon twoRuns() {
    return storedAxis({period(1, 1000, 0, 10, 5000), period(15001, 1000, 10, 10, 0, 80)});
}

TEST(SeqCommonQueryTest, RecordRangesMergeOnlyWhenTheyTouch) {
    std::vector<DateTimeSpan> v = spans({-5, -1});  // appended to, not cleared
    storedAxis({period(1, 1000, 0, 1), period(1001, 1000, 1, 1)}).getPeriodRanges(v, true);
    EXPECT_EQ(v, spans({-5, -1, 1, 2000}));

    const SeqCommon apart = storedAxis({period(1, 1000, 0, 1, 1), period(1002, 1000, 1, 1)});
    v.clear();
    apart.getPeriodRanges(v, true);
    EXPECT_EQ(v, spans({1, 1000, 1002, 2001}));
    EXPECT_EQ(apart.countRecordRanges(), 2);
    EXPECT_EQ(twoRuns().getLongestRecordRange().span, 10000);
    EXPECT_EQ(storedAxis({period(1, 500, 0, 1, 10), period(511, 1000, 1, 2)}).getShortestRecordRange().span,
              500);
    EXPECT_EQ(SeqCommon().getLongestRecordRange().span, 0);

    SeqCommon scaled = twoRuns();
    scaled.setScalingFactor(1000);
    v.clear();
    scaled.getScaledPeriodRanges(v);
    EXPECT_EQ(v, spans({1, 10, 16, 25}));
}

TEST(SeqCommonQueryTest, SegmentsAndPeriodsAroundACursor) {
    // A leading pause, two periods without pause between them, a pause, a last period.
    const SeqCommon axis = storedAxis({period(1, 1, 0, 0, 1000), period(1001, 1000, 0, 2),
                                       period(3001, 1000, 2, 2, 1000), period(6001, 1000, 4, 2)});
    struct Case {
        std::int64_t t, segStart, segEnd, first, last, next, prev;
    };
    const std::vector<Case> cases = {
        {500, 0, -1, -1, -1, 0, -1},     // in the leading pause: no records before it
        {1500, 0, 3, 0, 1, 2, 0},        // the first record's segment starts after the pause
        {3500, 0, 3, 2, 3, 4, 0},        //
        {5500, 0, 3, 2, 3, 4, 2},        // in a break: the periods of the records around it
        {6500, 4, 5, 4, 5, 4, 2},        // the last period: its own first record next
        {99999, -1, -1, -1, -1, -1, 4},  // past the axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const DateTimeSpan t = ms(c.t);
        EXPECT_EQ(axis.segmentStartIndex(t), c.segStart);
        EXPECT_EQ(axis.segmentEndIndex(t), c.segEnd);
        EXPECT_EQ(axis.periodFirstIndexAt(t), c.first);
        EXPECT_EQ(axis.periodLastIndexAt(t), c.last);
        EXPECT_EQ(axis.nextPeriodStartIndex(t), c.next);
        EXPECT_EQ(axis.prevPeriodStartIndex(t), c.prev);
    }
}

TEST(SeqCommonQueryTest, StepsByRecordTimePassOverPauses) {
    const SeqCommon axis = twoRuns();
    struct Case {
        const char* what;
        std::int64_t t, d, after, before, inclusive;
    };
    const std::vector<Case> cases = {
        {"within the first run", 3001, 2000, 5001, 1001, 1001},
        {"to the end of the first run", 1, 10000, 10001, 1, 0},
        {"across the pause", 9001, 3000, 17001, 6001, 6001},
        {"back across the pause", 17001, 3000, 20001, 9001, 9001},
        {"from inside the pause", 12000, 1000, 16001, 9001, 9000},
        {"from past the end", 25001, 1000, 26001, 24001, 24001},
        {"running out", 5001, 50000, 25001, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(axis.advanceByRecordTime(ms(c.t), ms(c.d)).span, c.after);
        EXPECT_EQ(axis.retreatByRecordTime(ms(c.t), ms(c.d)).span, c.before);
        EXPECT_EQ(axis.retreatByRecordTimeInclusive(ms(c.t), ms(c.d)).span, c.inclusive);
    }
    EXPECT_EQ(axis.advanceByRecordTime(ms(1), ms(10001)).span, 15002);  // 1 ms into the second run
    EXPECT_EQ(axis.advanceByRecordTime(ms(1), ms(0)).span, 25001);
    EXPECT_EQ(axis.retreatByRecordTime(ms(5000), ms(0)).span, 1);
    EXPECT_EQ(axis.retreatByRecordTime(ms(-5), ms(10)).span, -1);
    EXPECT_EQ(axis.retreatByRecordTimeInclusive(ms(15500), ms(1000)).span, 9500);

    // Windows of 3000 ms of record time laid from 1: the one that holds the limit.
    EXPECT_EQ(axis.lastStepWithin(ms(1), ms(17500), ms(3000)).span, 17001);
    EXPECT_EQ(axis.lastStepWithin(ms(1), ms(12000), ms(3000)).span, 9001);
    EXPECT_EQ(axis.lastStepWithin(ms(1), ms(2000), ms(3000)).span, 1);
    EXPECT_EQ(axis.lastStepWithin(ms(1), ms(2000), ms(0)).span, 25001);
    EXPECT_EQ(axis.lastStepWithin(ms(-3), ms(2000), ms(10)).span, -1);
}

TEST(SeqCommonQueryTest, BlocksOfRecords) {
    const SeqCommon axis = storedAxis({period(1, 1000, 0, 25)});
    EXPECT_EQ(axis.timeOfRecordAfter(ms(23500), 1).span, 23001);
    EXPECT_EQ(axis.timeOfRecordAfter(ms(23500), 10).span, 20001);
    EXPECT_EQ(axis.timeAfterRecords(ms(23500), 10).span, 25000);  // fewer than 30 records
    EXPECT_EQ(axis.timeAfterRecords(ms(3500), 10).span, 10000);
    EXPECT_EQ(SeqCommon().timeOfRecordAfter(ms(1), 10).span, -1);

    std::vector<DateTimeSpan> v = spans({2500, 3500, 12500, 13000, 14000, 14100});
    axis.expandRangesToRecordBlocks(v, 10);
    EXPECT_EQ(v, spans({1, 10000, 10001, 20000}));
}

TEST(SeqCommonQueryTest, StepsPausesAndGrid) {
    std::vector<DateTimeSpan> v;
    const SeqCommon mixed = storedAxis({period(1, 1000, 0, 2, 2500), period(4501, 1500, 2, 2)});
    mixed.getBreakTimes(v);
    EXPECT_EQ(v, spans({0, 2500}));
    mixed.getSteps(v);
    EXPECT_EQ(v, spans({1000, 1500}));
    std::set<DateTimeSpan> steps{ms(7)};
    mixed.collectSteps(steps, false);
    EXPECT_EQ(steps, (std::set<DateTimeSpan>{ms(7), ms(1000), ms(1500)}));

    EXPECT_EQ(mixed.getTimeGrid().span, 500);
    EXPECT_EQ(storedAxis({period(1, 1000, 0, 2, 2501), period(4502, 1500, 2, 2)}).getTimeGrid().span, 1);
    EXPECT_EQ(SeqCommon().getTimeGrid().span, 0);
    SeqCommon late;
    late.appendPeriod(period(5001, 1000, 0, 2), 0);  // gets a leading pause of step 1
    EXPECT_EQ(late.getTimeGrid().span, 1);
}

TEST(SeqCommonQueryTest, BoundariesAndSameTiming) {
    const SeqCommon axis = twoRuns();
    EXPECT_TRUE(axis.rangesOnRecordBoundaries(spans({1001, 3000, 15001, 16000})));
    EXPECT_FALSE(axis.rangesOnRecordBoundaries(spans({1001, 2999})));
    EXPECT_FALSE(axis.rangesOnRecordBoundaries(spans({11000, 16000})));  // starts in the pause
    EXPECT_TRUE(axis.rangesOnRecordBoundaries(spans({30000, 40000})));   // outside the axis
    EXPECT_TRUE(SeqCommon().rangesOnRecordBoundaries(spans({5, 7})));

    const SeqCommon whole = storedAxis({period(1, 1000, 0, 10)});
    EXPECT_TRUE(whole.hasSameTiming(storedAxis({period(1, 1000, 0, 5, 0, 64), period(5001, 1000, 5, 5)})));
    EXPECT_FALSE(whole.hasSameTiming(storedAxis({period(1, 500, 0, 20)})));
    EXPECT_FALSE(whole.hasSameTiming(storedAxis({period(1, 1000, 0, 5, 1), period(5002, 1000, 5, 5)})));
}

}  // namespace

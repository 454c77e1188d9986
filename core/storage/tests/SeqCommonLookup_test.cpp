#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

SeqCommon axisOf(const std::vector<SeqPeriod>& periods) {
    SeqCommon axis;
    for (const SeqPeriod& p : periods) {
        EXPECT_TRUE(axis.addPeriod(p));
    }
    EXPECT_EQ(axis.checkInvariants(), std::nullopt);
    return axis;
}

// Records [1, 3000] of 1000 ms, pause [3001, 5001], records [5002, 7001]: record 2 ends 1001 before the
// pause's middle point 4001 and record 3 starts 1001 after it.
SeqCommon twoPeriods() {
    return axisOf({period(1, 1000, 0, 3, 2001), period(5002, 1000, 3, 2)});
}

// A leading pause [1, 99], records [100, 129] of 10 ms, a trailing pause period [130, 199].
SeqCommon paddedAxis() {
    return storedAxis({period(1, 1, 0, 0, 99), period(100, 10, 0, 3), period(130, 1, 3, 0, 70)});
}

TEST(SeqCommonLookupTest, EmptyAxisAnswersNothing) {
    const SeqCommon axis;
    for (std::int64_t t : {-1, 0, 1, 1000}) {
        EXPECT_EQ(axis.findPeriodByTime(ms(t)), -1);
        EXPECT_EQ(axis.getIndexAt(ms(t)), -1);
        EXPECT_EQ(axis.getIndexAtOrBefore(ms(t)), -1);
        EXPECT_EQ(axis.getIndexAtOrAfter(ms(t)), -1);
        EXPECT_EQ(axis.getNearestIndex(ms(t)), -1);
        EXPECT_EQ(axis.getNearestRecordEnd(ms(t)).span, -1);
        EXPECT_EQ(axis.getNearestRecordStart(ms(t)).span, -1);
    }
    EXPECT_EQ(axis.findPeriodByIndex(0), -1);
    EXPECT_EQ(axis.getRecordTime(0).span, -1);
    EXPECT_EQ(axis.getRecordEndTime(0).span, -1);
    EXPECT_EQ(axis.getRecordsSpan(0, -1).span, 0);
    EXPECT_EQ(axis.getStartTime().span, 0);
    EXPECT_EQ(axis.getLastRecordTime().span, -1);
    EXPECT_EQ(axis.getLastRecordFilePos(8), 0);
    EXPECT_TRUE(axis.isContinuous());
    EXPECT_TRUE(axis.hasConstantStep());
    std::int64_t first = 0, last = 0;
    axis.getRecordRangeByStart(ms(1), ms(100), first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(SeqCommonLookupTest, OnePeriodOfThreeRecords) {
    const SeqCommon axis = axisOf({period(1, 1000, 0, 3, 0, 64)});
    struct Case {
        std::int64_t t, at;
    };
    for (const Case c : {Case{0, -1}, Case{1, 0}, Case{1000, 0}, Case{1001, 1}, Case{2001, 2}, Case{3000, 2},
                         Case{3001, -1}}) {
        EXPECT_EQ(axis.getIndexAt(ms(c.t)), c.at) << c.t;
    }
    DateTimeSpan step;
    EXPECT_EQ(axis.getIndexAndStepAt(ms(1500), step), 1);
    EXPECT_EQ(step.span, 1000);
    int p = 7;
    EXPECT_EQ(axis.getRecordTime(1, &p).span, 1001);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(axis.getRecordEndTime(1).span, 2000);
    EXPECT_EQ(axis.getRecordTime(3, &p).span, -1);
    EXPECT_EQ(p, -1);
    EXPECT_EQ(axis.getFirstRecordTime().span, 1);
    EXPECT_EQ(axis.getFirstRecordEndTime().span, 1000);
    EXPECT_EQ(axis.getLastRecordTime().span, 3000);
    EXPECT_EQ(axis.getLastRecordStep().span, 1000);
    EXPECT_EQ(axis.getDuration().span, 3000);
    EXPECT_EQ(axis.getFilePosOf(2, 16), 64 + 32);
    EXPECT_EQ(axis.getLastRecordFilePos(16), 64 + 32);
    std::vector<DateTimeSpan> range;
    axis.getTimeRange(range);
    EXPECT_EQ(range, (std::vector<DateTimeSpan>{ms(1), ms(3000)}));
}

TEST(SeqCommonLookupTest, TimesAroundAPause) {
    const SeqCommon axis = twoPeriods();
    struct Case {
        std::int64_t t;
        std::int64_t at, before, after, nearest;
        std::int64_t nearestEnd, nearestStart;
    };
    const Case cases[] = {
        {0, -1, -1, 0, 0, -1, 1},          // before the axis
        {2500, 2, 2, 2, 2, 3000, 2001},    // inside a record
        {3001, -1, 2, 3, 2, 3000, 2001},   // first instant of the pause
        {4001, -1, 2, 3, 3, 5002, 5002},   // equal distance: the later record
        {4000, -1, 2, 3, 2, 3000, 5002},   // nearer the earlier record's end
        {5001, -1, 2, 3, 3, 5002, 5002},   // last instant of the pause
        {7001, 4, 4, 4, 4, 7001, 6002},    // last instant of the axis
        {7002, -1, 4, -1, 4, 7001, 6002},  // after the axis
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axis.getIndexAt(ms(c.t)), c.at) << c.t;
        EXPECT_EQ(axis.getIndexAtOrBefore(ms(c.t)), c.before) << c.t;
        EXPECT_EQ(axis.getIndexAtOrAfter(ms(c.t)), c.after) << c.t;
        EXPECT_EQ(axis.getNearestIndex(ms(c.t)), c.nearest) << c.t;
        EXPECT_EQ(axis.getNearestRecordEnd(ms(c.t)).span, c.nearestEnd) << c.t;
        EXPECT_EQ(axis.getNearestRecordStart(ms(c.t)).span, c.nearestStart) << c.t;
    }
    EXPECT_FALSE(axis.isContinuous());
    EXPECT_TRUE(axis.hasConstantStep());
    EXPECT_EQ(axis.getRecordsSpan(1, -1).span, 4000);
    EXPECT_EQ(axis.getRecordsSpan(0, 4), axis.getTotalRecordTime());
}

// A trailing pause period stands behind the last record: look-ups past the axis answer the last record
// and its period, not the pause.
TEST(SeqCommonLookupTest, PausePeriodsAtBothEnds) {
    const SeqCommon axis = paddedAxis();
    int p = 9;
    EXPECT_EQ(axis.getNearestIndex(ms(500), &p), 2);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(axis.getNearestIndex(ms(0), &p), 0);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(axis.getNearestIndex(ms(50), &p), 0);  // in the leading pause
    EXPECT_EQ(p, 1);
    EXPECT_EQ(axis.getNearestRecordEnd(ms(500)).span, 129);
    EXPECT_EQ(axis.getNearestRecordStart(ms(500)).span, 120);
    EXPECT_EQ(axis.getNearestRecordEnd(ms(160)).span, 129);
    EXPECT_EQ(axis.getIndexAtOrBefore(ms(50)), -1);
    EXPECT_EQ(axis.getIndexAtOrAfter(ms(50)), 0);
    EXPECT_EQ(axis.getIndexAtOrAfter(ms(150)), -1);
    EXPECT_EQ(axis.findPeriodByIndex(0), 1);  // pauses never hold a record
    EXPECT_EQ(axis.findPeriodByTime(ms(199)), 2);
    EXPECT_EQ(axis.findPeriodByTime(ms(200)), -1);
    EXPECT_FALSE(axis.isContinuous());

    EXPECT_EQ(axis.prevNonEmptyPeriod(1), -1);
    EXPECT_EQ(axis.prevNonEmptyPeriod(3), 1);
    EXPECT_EQ(axis.prevNonEmptyPeriod(100), 1);
    EXPECT_EQ(axis.nextNonEmptyPeriod(1), -1);
    EXPECT_EQ(axis.nextNonEmptyPeriod(-1), 1);
    EXPECT_EQ(axis.nextNonEmptyPeriod(-5), 1);
}

TEST(SeqCommonLookupTest, RecordRanges) {
    const SeqCommon axis = twoPeriods();
    struct Case {
        std::int64_t t1, t2;
        std::int64_t first, last;                // by overlap
        std::int64_t firstByStart, lastByStart;  // by record start
    };
    const Case cases[] = {
        {3100, 4900, -1, -1, -1, -1},  // wholly inside the pause
        {1, 7001, 0, 4, 0, 4},        {500, 5500, 0, 3, 1, 3},
        {-100, 0, -1, -1, -1, -1},                                 // before the axis
        {8000, 9000, -1, -1, -1, -1},                              // after the axis
        {-100, 1500, 0, 1, 0, 1},     {6500, 9000, 4, 4, -1, -1},  // no record starts in it
        {2500, 2400, 2, 2, -1, -1},                                // reversed
    };
    for (const Case& c : cases) {
        std::int64_t first = 0, last = 0;
        axis.getRecordRange(ms(c.t1), ms(c.t2), first, last);
        EXPECT_EQ(first, c.first) << c.t1 << ".." << c.t2;
        EXPECT_EQ(last, c.last) << c.t1 << ".." << c.t2;
        axis.getRecordRangeByStart(ms(c.t1), ms(c.t2), first, last);
        EXPECT_EQ(first, c.firstByStart) << c.t1 << ".." << c.t2;
        EXPECT_EQ(last, c.lastByStart) << c.t1 << ".." << c.t2;
    }
}

TEST(SeqCommonLookupTest, ScaledRangeConvertsToTheFinerUnit) {
    SeqCommon axis = axisOf({period(1, 1000, 0, 96)});
    axis.setScalingFactor(48);
    std::int64_t first = 0, last = 0;
    // Caller unit 2 stands for axis units 49..96: the first record.
    axis.getScaledRecordRange(ms(2), ms(2), first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    axis.getScaledRecordRange(ms(21), ms(2000), first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 95);
    axis.getScaledRecordRange(ms(22), ms(84), first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    axis.setScalingFactor(std::nullopt);
    axis.getScaledRecordRange(ms(1001), ms(2000), first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
}

TEST(SeqCommonLookupTest, PeriodArithmetic) {
    SeqPeriod p = period(1001, 100, 10, 5, 50, 400);
    EXPECT_EQ(p.getLastIndex(), 14);
    EXPECT_EQ(p.getLastTime().span, 1500);
    EXPECT_EQ(p.getLastRecordStart().span, 1401);
    EXPECT_TRUE(p.contains(ms(1500)));
    EXPECT_FALSE(p.contains(ms(1501)));
    EXPECT_TRUE(p.isInBreak(ms(1501)));
    EXPECT_TRUE(p.containsWithBreak(ms(1550)));
    EXPECT_FALSE(p.containsWithBreak(ms(1551)));
    EXPECT_EQ(p.getIndex(ms(950)), 10);  // less than a step before the start truncates toward zero
    EXPECT_EQ(p.getEndTimeAt(ms(1250)).span, 1300);
    EXPECT_TRUE(p.isRecordStart(ms(1101)));
    EXPECT_TRUE(p.isRecordEnd(ms(1100)));
    EXPECT_FALSE(p.isRecordEnd(ms(1101)));
    EXPECT_EQ(p.getRecordsFrom(12), 3);
    EXPECT_EQ(p.getFilePos(12, 0xFFFFFFFFu), 2 * 0xFFFFFFFFll + 400);

    EXPECT_EQ(p.takeRecords(2), 2);
    EXPECT_EQ(p.recsCount, 3);
    EXPECT_EQ(p.getDurationWithBreak().span, 550);
    EXPECT_EQ(p.takeRecords(9), 3);

    SeqPeriod q = period(1001, 300, 0, 2);
    EXPECT_TRUE(q.extendStart(ms(700)));  // two whole steps
    EXPECT_EQ(q.startTime.span, 401);
    EXPECT_EQ(q.recsCount, 4);
    EXPECT_TRUE(q.extendStart(ms(5000)));  // no further back than time 1
    EXPECT_EQ(q.startTime.span, 101);
    EXPECT_FALSE(q.extendStart(ms(5000)));
    EXPECT_FALSE(period(1, 1000, 0, 3).extendStart(ms(1000)));

    const SeqPeriod open(ms(1), ms(10), 0, 0);
    EXPECT_FALSE(open.hasKnownRecsCount());

    const SeqPeriod a = period(1, 10, 0, 4, 0, 0);
    EXPECT_TRUE(a.canAppend(period(41, 10, 4, 2, 0, 32), 8));
    EXPECT_TRUE(a.canAppend(period(41, 10, 4, 2, 0, 999), 0));
    EXPECT_FALSE(a.canAppend(period(41, 10, 4, 2, 0, 40), 8));  // not next in the record file
    EXPECT_FALSE(a.canAppend(period(42, 10, 4, 2), 0));
    EXPECT_FALSE(a.canAppend(period(41, 20, 4, 2), 0));
}

}  // namespace

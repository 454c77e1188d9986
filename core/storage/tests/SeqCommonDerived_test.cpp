#include <gtest/gtest.h>

#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "core/storage/tests/SeqCommonShape.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

constexpr std::uint32_t kRec = 8;

SeqCommon tenRecords() {
    return storedAxis({period(1, 1000, 0, 10)});
}

struct ReStepCase {
    const char* name;
    SeqCommon source;
    std::int64_t factor;
    std::vector<PeriodRow> expected;
};

TEST(SeqCommonDerivedTest, ReStepGroupsWholeBaseSteps) {
    const std::vector<ReStepCase> cases = {
        {"a shorter last record for the remainder",
         tenRecords(),
         3,
         {{1, 3000, 0, 3, 0, 0}, {9001, 1000, 3, 1, 0, 0}}},
        {"no remainder", tenRecords(), 5, {{1, 5000, 0, 2, 0, 0}}},
        {"a pause of a whole group stays a pause",
         storedAxis({period(1, 1000, 0, 3, 3000), period(6001, 1000, 3, 3)}),
         3,
         {{1, 3000, 0, 1, 3000, 0}, {6001, 3000, 1, 1, 0, 0}}},
        {"a group over records and pause is a record",
         storedAxis({period(1, 1000, 0, 2, 2000), period(4001, 1000, 2, 3)}),
         3,
         {{1, 3000, 0, 2, 0, 0}, {6001, 1000, 2, 1, 0, 0}}},
    };
    for (const ReStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeqCommon out;
        c.source.reStep(ms(1000), c.factor, out);
        EXPECT_EQ(rows(out), c.expected);
        EXPECT_EQ(out.getDuration(), c.source.getDuration());
        EXPECT_EQ(out.checkInvariants(), std::nullopt);
    }
    SeqCommon out = tenRecords();
    tenRecords().reStep(ms(0), 3, out);
    EXPECT_EQ(out.getPeriodsCount(), 0);
}

TEST(SeqCommonDerivedTest, ChunksPointAtTheRecordsTheyBeginWith) {
    struct Case {
        const char* name;
        SeqCommon source;
        std::int64_t length;
        std::vector<PeriodRow> expected;
    };
    const std::vector<Case> cases = {
        {"three chunks in one period",
         tenRecords(),
         3000,
         {{1, 3000, 0, 1, 0, 0}, {3001, 3000, 1, 1, 0, 24}, {6001, 3000, 2, 1, 0, 48}}},
        {"a chunk over a pause",
         storedAxis({period(1, 1000, 0, 4, 1000), period(5001, 1000, 4, 4, 0, 32)}),
         3000,
         {{1, 3000, 0, 1, 0, 0}, {3001, 3000, 1, 1, 0, 32}}},
        {"exactly the record time", tenRecords(), 10000, {{1, 10000, 0, 1, 0, 0}}},
        {"longer than the record time: one record over all", tenRecords(), 20000, {{1, 10000, 0, 1, 0, 72}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeqCommon out;
        c.source.chunk(out, ms(c.length), kRec);
        EXPECT_EQ(rows(out), c.expected);
    }
    SeqCommon none;
    SeqCommon().chunk(none, ms(1000), kRec);
    EXPECT_EQ(none.getPeriodsCount(), 0);  // nothing to point at
}

TEST(SeqCommonDerivedTest, BuildsFromSpans) {
    struct Case {
        const char* name;
        std::vector<DateTimeSpan> spans;
        bool wholeSteps;
        std::vector<PeriodRow> expected;
    };
    const std::vector<Case> cases = {
        {"remainders become shorter records",
         spans({1001, 2500, 4001, 4001}),
         false,
         {{1, 1000, 0, 0, 1000, 0},
          {1001, 1000, 0, 1, 0, 0},
          {2001, 500, 1, 1, 1500, 0},
          {4001, 1, 2, 1, 5999, 0}}},
        {"whole steps",
         spans({1001, 2500, 4001, 4001}),
         true,
         {{1, 1000, 0, 0, 1000, 0}, {1001, 1000, 0, 2, 1000, 0}, {4001, 1000, 2, 1, 5000, 0}}},
        {"no span", {}, false, {{1, 1000, 0, 0, 10000, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeqCommon out = tenRecords();
        SeqCommon::buildFromSpans(c.spans, ms(1), ms(10000), ms(1000), out, c.wholeSteps);
        EXPECT_EQ(rows(out), c.expected);
        EXPECT_EQ(out.getDuration().span, 10000);
        EXPECT_EQ(out.checkInvariants(), std::nullopt);
    }
    SeqCommon one;
    SeqCommon::buildOneRecordPerSpan(spans({1001, 2500, 4001, 4001}), ms(1), ms(10000), kRec, one);
    EXPECT_EQ(rows(one), (std::vector<PeriodRow>{
                             {1, 0, 0, 0, 1000, 0}, {1001, 1500, 0, 1, 1500, 0}, {4001, 1, 1, 1, 5999, 8}}));
    EXPECT_EQ(one.getDuration().span, 10000);
}

TEST(SeqCommonDerivedTest, GroupedScaledAndRoundedCopies) {
    const SeqCommon grouped =
        storedAxis({period(1, 1000, 0, 2, 0, 0, 2), period(2001, 1000, 2, 2, 1000, 16),
                    period(5001, 1000, 4, 1, 0, 32, 4), period(6001, 1000, 5, 3, 0, 40)});
    EXPECT_TRUE(grouped.hasGroupEnd());
    EXPECT_FALSE(tenRecords().hasGroupEnd());
    SeqCommon out;
    grouped.groupedAxis(out);
    // The group's breaks are not part of its record; the records after it are numbered on.
    EXPECT_EQ(rows(out), (std::vector<PeriodRow>{{1, 5000, 0, 1, 1000, 0}, {6001, 1000, 1, 3, 0, 40}}));
    EXPECT_EQ(out.checkInvariants(), std::nullopt);

    storedAxis({period(1, 1000, 0, 2)}).scaledCopy(48, out);
    EXPECT_EQ(rows(out), (std::vector<PeriodRow>{{1, 1000, 0, 96, 0, 0}}));
    EXPECT_EQ(out.getMinStep().span, 1000);
    EXPECT_EQ(out.getMaxStep().span, 1000);
    EXPECT_EQ(out.getScalingFactor(), 48);

    const SeqCommon uneven = storedAxis({period(1, 1000, 0, 2, 1500), period(3501, 1000, 2, 2)});
    EXPECT_TRUE(uneven.roundBreaks(ms(1000), out));
    EXPECT_EQ(rows(out), (std::vector<PeriodRow>{{1, 1000, 0, 2, 1000, 0}, {3001, 1000, 2, 2, 0, 0}}));
    EXPECT_FALSE(uneven.roundBreaks(ms(500), out));
    EXPECT_EQ(rows(out), rows(uneven));
}

TEST(SeqCommonDerivedTest, RecordsBecomePause) {
    SeqCommon axis = tenRecords();
    EXPECT_EQ(axis.truncateFrom(ms(-2000)), 2);
    EXPECT_EQ(rows(axis), (std::vector<PeriodRow>{{1, 1000, 0, 8, 2000, 0}}));
    EXPECT_EQ(axis.getDuration().span, 10000);
    EXPECT_EQ(axis.checkInvariants(), std::nullopt);
    EXPECT_EQ(axis.truncateFrom(ms(5000)), 0);

    // A cut that reaches back into an earlier period: the later period keeps its time as pause and
    // starts where the records now end.
    SeqCommon two = storedAxis({period(1, 1000, 0, 3), period(3001, 1000, 3, 3)});
    EXPECT_EQ(two.truncateFrom(ms(-4000)), 4);
    EXPECT_EQ(rows(two), (std::vector<PeriodRow>{{1, 1000, 0, 2, 1000, 0}, {3001, 1000, 2, 0, 3000, 0}}));
    EXPECT_EQ(two.checkInvariants(), std::nullopt);

    SeqCommon mixed = storedAxis({period(1, 500, 0, 2), period(1001, 1000, 2, 3, 0, 16)});
    EXPECT_FALSE(mixed.dropShortSteps(ms(500)));
    EXPECT_TRUE(mixed.dropShortSteps(ms(1000)));
    // The records left are counted from 0 again, so look-ups by index still find them.
    EXPECT_EQ(rows(mixed), (std::vector<PeriodRow>{{1, 500, 0, 0, 1000, 0}, {1001, 1000, 0, 3, 0, 16}}));
    EXPECT_EQ(mixed.getRecordTime(0).span, 1001);
    EXPECT_EQ(mixed.checkInvariants(), std::nullopt);

    SeqCommon leading = storedAxis({period(1, 1, 0, 0, 1000), period(1001, 500, 0, 4)});
    EXPECT_FALSE(leading.dropShortSteps(ms(1000)));
}

TEST(SeqCommonDerivedTest, PeriodsTakenOutAndInserted) {
    SeqCommon axis = storedAxis({period(1, 1000, 0, 2), period(2001, 500, 2, 2)});
    SeqPeriod taken;
    ASSERT_TRUE(axis.removeLastPeriod(taken));
    EXPECT_EQ(taken.step.span, 500);
    EXPECT_EQ(axis.getRecsCount(), 2);
    EXPECT_EQ(axis.getMaxStep().span, 1000);
    axis.insertPeriod(0, period(1, 1, 0, 0, 10));
    axis.insertPeriod(99, taken);
    EXPECT_EQ(axis.getPeriodsCount(), 3);
    EXPECT_EQ(axis.getPeriods().front().breakTime.span, 10);
    EXPECT_EQ(axis.getPeriods().back(), taken);
    EXPECT_EQ(axis.getRecsCount(), 2);  // counts are the caller's to set
    SeqCommon empty;
    EXPECT_FALSE(empty.removeLastPeriod(taken));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

// Start, step, count and break of each period: enough to see the shape of an axis at a glance.
struct Shape {
    std::int64_t start, step, count, breakTime;
    bool operator==(const Shape&) const = default;
};

std::vector<Shape> shape(const SeqCommon& axis) {
    std::vector<Shape> out;
    for (const SeqPeriod& p : axis.getPeriods()) {
        out.push_back({p.startTime.span, p.step.span, p.recsCount, p.breakTime.span});
    }
    return out;
}

void PrintTo(const Shape& s, std::ostream* os) {
    *os << "{" << s.start << ", " << s.step << ", " << s.count << ", " << s.breakTime << "}";
}

void expectSound(const SeqCommon& axis) {
    EXPECT_EQ(axis.checkInvariants(), std::nullopt);
}

// Records [1, 3000] of 1000 ms followed by a pause of 1000.
SeqCommon threeRecordsAndPause() {
    SeqCommon axis;
    EXPECT_TRUE(axis.addPeriod(period(1, 1000, 0, 3, 1000)));
    return axis;
}

TEST(SeqCommonBuildTest, AddPeriodJoinsOnlyAPauseRightAtTheEnd) {
    SeqCommon axis = threeRecordsAndPause();
    EXPECT_TRUE(axis.addPeriod(period(4001, 1, 3, 0, 500)));  // at the end: lengthens the break
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1000, 3, 1500}}));
    EXPECT_EQ(axis.getDuration().span, 4500);
    EXPECT_TRUE(axis.addPeriod(period(9000, 1, 3, 0, 500)));  // elsewhere: a period of its own
    EXPECT_EQ(axis.getPeriodsCount(), 2);
    EXPECT_FALSE(axis.addPeriod(period(9500, 1000, 3, 0, 0)));          // nothing to add
    EXPECT_FALSE(axis.addPeriod(SeqPeriod(ms(9500), ms(1000), 3, 0)));  // count not known yet
    EXPECT_EQ(axis.getRecsCount(), 3);
    EXPECT_EQ(axis.getPeriodsCount(), 2);
}

TEST(SeqCommonBuildTest, FirstAppendAfterTimeOneGetsALeadingPause) {
    SeqCommon axis;
    EXPECT_TRUE(axis.appendPeriod(period(5001, 1000, 0, 2), 8));
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1, 0, 5000}, {5001, 1000, 2, 0}}));
    EXPECT_EQ(axis.getDuration().span, 7000);  // the pause counts
    expectSound(axis);
}

TEST(SeqCommonBuildTest, AppendPeriodMergesOnlyAnExactContinuation) {
    struct Case {
        SeqPeriod next;
        std::uint32_t recSize;
        std::uint8_t lastFlags;
        std::vector<Shape> expected;
    };
    const Case cases[] = {
        {period(3001, 1000, 3, 2, 0, 24), 8, 0, {{1, 1000, 5, 0}}},
        {period(3001, 1000, 3, 2, 0, 99), 0, 0, {{1, 1000, 5, 0}}},  // file positions ignored
        {period(3001, 1000, 3, 2, 0, 32),
         8,
         0,
         {{1, 1000, 3, 0}, {3001, 1000, 2, 0}}},                                       // not next in the file
        {period(3001, 500, 3, 2, 0, 24), 8, 0, {{1, 1000, 3, 0}, {3001, 500, 2, 0}}},  // other step
        {period(3501, 1000, 3, 2, 0, 24), 8, 0, {{1, 1000, 3, 500}, {3501, 1000, 2, 0}}},  // after a gap
        {period(3001, 1000, 3, 2, 0, 24, SeqPeriod::GroupStart), 8, 0, {{1, 1000, 3, 0}, {3001, 1000, 2, 0}}},
        {period(3001, 1000, 3, 2, 0, 24), 0, SeqPeriod::GroupEnd, {{1, 1000, 3, 0}, {3001, 1000, 2, 0}}},
    };
    for (const Case& c : cases) {
        SeqCommon axis;
        ASSERT_TRUE(axis.appendPeriod(period(1, 1000, 0, 3, 0, 0, c.lastFlags), c.recSize));
        EXPECT_TRUE(axis.appendPeriod(c.next, c.recSize));
        EXPECT_EQ(shape(axis), c.expected) << c.next.startTime.span << " " << c.next.startOfs;
        EXPECT_EQ(axis.getRecsCount(), 5);
        expectSound(axis);
    }
}

TEST(SeqCommonBuildTest, AppendWithGapTrimsOnlyOneOverlappingRecord) {
    SeqCommon axis = threeRecordsAndPause();
    EXPECT_TRUE(axis.appendWithGap(period(2701, 1000, 3, 1)));  // 300 into the last record
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1000, 3, 0}, {3001, 700, 1, 0}}));
    EXPECT_EQ(axis.getDuration().span, 3700);
    EXPECT_EQ(axis.getMinStep().span, 700);
    expectSound(axis);

    for (const SeqPeriod& p :
         {period(2701, 1000, 3, 2), period(2001, 1000, 3, 1), period(1501, 1000, 3, 1)}) {
        SeqCommon refused = threeRecordsAndPause();
        EXPECT_FALSE(refused.appendWithGap(p));
        EXPECT_EQ(refused, threeRecordsAndPause());
    }
}

TEST(SeqCommonBuildTest, SetDurationGivesUpOnlyTheTrailingPause) {
    struct Case {
        std::int64_t d;
        bool ok;
        std::vector<Shape> expected;
    };
    const Case cases[] = {
        {5000, true, {{1, 1000, 3, 2000}}},
        {3500, true, {{1, 1000, 3, 500}}},
        {3000, true, {{1, 1000, 3, 0}}},
        {2999, false, {{1, 1000, 3, 1000}}},
    };
    for (const Case& c : cases) {
        SeqCommon axis = threeRecordsAndPause();
        EXPECT_EQ(axis.setDuration(ms(c.d), false), c.ok) << c.d;
        EXPECT_EQ(shape(axis), c.expected) << c.d;
        expectSound(axis);
    }
    SeqCommon pauseOnly;
    EXPECT_TRUE(pauseOnly.setDuration(ms(100), false));
    EXPECT_EQ(shape(pauseOnly), (std::vector<Shape>{{1, 1, 0, 100}}));
    EXPECT_TRUE(pauseOnly.setDuration(ms(0), false));  // no break and no record left: the period goes
    EXPECT_EQ(pauseOnly.getPeriodsCount(), 0);
    EXPECT_FALSE(pauseOnly.setDuration(ms(0), false));

    SeqCommon scaled = threeRecordsAndPause();
    scaled.setScalingFactor(10);
    EXPECT_TRUE(scaled.setDuration(ms(500), true));
    EXPECT_EQ(scaled.getDuration().span, 5000);
}

TEST(SeqCommonBuildTest, TrimmingTheEnds) {
    SeqCommon axis;
    ASSERT_TRUE(axis.appendPeriod(period(2001, 1000, 0, 2), 0));
    EXPECT_FALSE(axis.cutHead(ms(2001)));  // longer than the leading pause
    EXPECT_TRUE(axis.cutHead(ms(1500)));
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1, 0, 500}, {501, 1000, 2, 0}}));
    expectSound(axis);
    EXPECT_TRUE(axis.cutHead(ms(500)));
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1000, 2, 0}}));
    expectSound(axis);

    SeqCommon one;
    ASSERT_TRUE(one.appendPeriod(period(1, 1000, 0, 1), 0));
    EXPECT_FALSE(one.shortenLastRecord(ms(1000)));
    EXPECT_TRUE(one.shortenLastRecord(ms(400)));
    EXPECT_EQ(one.getDuration().span, 600);
    EXPECT_EQ(one.getMinStep().span, 600);
    expectSound(one);
    EXPECT_FALSE(threeRecordsAndPause().shortenLastRecord(ms(1)));  // more than one record, and a break

    SeqCommon empty;
    empty.removeLastPeriod();  // nothing to remove
    EXPECT_EQ(empty, SeqCommon());
    SeqCommon two = threeRecordsAndPause();
    ASSERT_TRUE(two.appendWithGap(period(5001, 10, 3, 4)));
    two.removeLastPeriod();
    EXPECT_EQ(two.getMinStep().span, 1000);
    EXPECT_EQ(two.getRecsCount(), 3);
}

TEST(SeqCommonBuildTest, ShiftKeepingStart) {
    SeqCommon axis;
    ASSERT_TRUE(axis.appendPeriod(period(1001, 100, 0, 5), 0));  // leading pause [1, 1000]
    axis.shiftKeepingStart(ms(-300));
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1, 0, 700}, {701, 100, 5, 0}}));
    expectSound(axis);
    axis.shiftKeepingStart(ms(200));
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1, 0, 900}, {901, 100, 5, 0}}));
    expectSound(axis);
    axis.shiftKeepingStart(ms(-900));  // the whole pause is used up
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 100, 5, 0}}));
    expectSound(axis);
    axis.shiftKeepingStart(ms(-50));  // records may start before time 1; no negative pause
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{-49, 100, 5, 0}}));

    SeqCommon scaled;
    ASSERT_TRUE(scaled.appendPeriod(period(1001, 100, 0, 5), 0));
    scaled.setScalingFactor(10);
    scaled.shiftKeepingStart(ms(-30));
    EXPECT_EQ(shape(scaled), (std::vector<Shape>{{1, 1, 0, 700}, {701, 100, 5, 0}}));
    expectSound(scaled);
}

TEST(SeqCommonBuildTest, AppendReplacing) {
    // One record [1, 1000], then a period that starts inside it.
    SeqCommon single;
    ASSERT_TRUE(single.appendPeriod(period(1, 1000, 0, 1), 8));
    std::int64_t removed = -1;
    EXPECT_FALSE(single.appendReplacing(period(601, 500, 0, 2), 8, false, removed));
    EXPECT_EQ(shape(single), (std::vector<Shape>{{1, 1000, 1, 0}}));
    EXPECT_TRUE(single.appendReplacing(period(601, 500, 0, 2), 8, true, removed));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(shape(single), (std::vector<Shape>{{1, 600, 1, 0}, {601, 500, 2, 0}}));
    EXPECT_EQ(single.getPeriods()[1].startOfs, 8);
    expectSound(single);

    // 5 records of 100, then 2 periods of 3 records each, pauses of 50 between them.
    const auto layered = [] {
        SeqCommon axis;
        EXPECT_TRUE(axis.appendPeriod(period(1, 100, 0, 5), 4));
        EXPECT_TRUE(axis.appendPeriod(period(551, 100, 5, 3, 0, 20), 4));
        EXPECT_TRUE(axis.appendPeriod(period(901, 100, 8, 3, 0, 32), 4));
        return axis;
    };
    struct Case {
        std::int64_t start;
        std::int64_t removed;
        std::vector<Shape> expected;
    };
    const Case cases[] = {
        {51, 11, {{1, 1, 0, 50}, {51, 10, 2, 0}}},     // inside the first record: all three periods go
        {201, 9, {{1, 100, 2, 0}, {201, 10, 2, 0}}},   // at a record start: the records before it stay
        {251, 9, {{1, 100, 2, 50}, {251, 10, 2, 0}}},  // the straddled record goes, leaving a pause
        {520, 6, {{1, 100, 5, 19}, {520, 10, 2, 0}}},  // in a pause: the period before it stays whole
        {1201, 0, {{1, 100, 5, 50}, {551, 100, 3, 50}, {901, 100, 3, 0}, {1201, 10, 2, 0}}},
    };
    for (const Case& c : cases) {
        SeqCommon axis = layered();
        EXPECT_TRUE(axis.appendReplacing(period(c.start, 10, 0, 2), 4, true, removed)) << c.start;
        EXPECT_EQ(removed, c.removed) << c.start;
        EXPECT_EQ(axis.getRecsCount(), 11 - c.removed + 2);
        EXPECT_EQ(shape(axis), c.expected) << c.start;
        EXPECT_EQ(axis.getFilePosOf(axis.getRecsCount() - 1, 4), (axis.getRecsCount() - 1) * 4);
        expectSound(axis);
    }

    SeqCommon empty;
    EXPECT_TRUE(empty.appendReplacing(period(1001, 10, 0, 2), 4, false, removed));
    EXPECT_EQ(shape(empty), (std::vector<Shape>{{1, 1, 0, 1000}, {1001, 10, 2, 0}}));
    expectSound(empty);
}

TEST(SeqCommonBuildTest, AppendLinear) {
    // Other axis: leading pause [1, 100], 2 records of 50.
    SeqCommon other;
    ASSERT_TRUE(other.appendPeriod(period(101, 50, 0, 2), 0));

    SeqCommon axis = threeRecordsAndPause();
    EXPECT_TRUE(axis.appendLinear(other, ms(200), 8, false));
    EXPECT_EQ(shape(axis), (std::vector<Shape>{{1, 1000, 3, 300}, {3301, 50, 2, 0}}));
    EXPECT_EQ(axis.getPeriods()[1].startOfs, 24);
    EXPECT_EQ(axis.getPeriods()[1].firstRec, 3);
    EXPECT_EQ(axis.getMinStep().span, 50);
    expectSound(axis);

    // Two trailing pause periods are both replaced by the gap.
    SeqCommon trailing = storedAxis({period(1, 1000, 0, 3, 1000), period(4001, 1, 3, 0, 500)});
    EXPECT_TRUE(trailing.appendLinear(other, ms(0), 8, false));
    EXPECT_EQ(shape(trailing), (std::vector<Shape>{{1, 1000, 3, 100}, {3101, 50, 2, 0}}));
    expectSound(trailing);
    // Packed, the other axis's leading pause keeps a period of its own (its step differs).
    trailing = storedAxis({period(1, 1000, 0, 3, 1000), period(4001, 1, 3, 0, 500)});
    EXPECT_TRUE(trailing.appendLinear(other, ms(0), 8, true));
    EXPECT_EQ(shape(trailing), (std::vector<Shape>{{1, 1000, 3, 0}, {3001, 1, 0, 100}, {3101, 50, 2, 0}}));
    expectSound(trailing);

    // Without records the axis becomes a shifted copy.
    SeqCommon pauses;
    ASSERT_TRUE(pauses.setDuration(ms(700), false));
    EXPECT_TRUE(pauses.appendLinear(other, ms(400), 8, false));
    EXPECT_EQ(shape(pauses), (std::vector<Shape>{{1, 1, 0, 500}, {501, 50, 2, 0}}));
    expectSound(pauses);
    SeqCommon pauseOnly;
    ASSERT_TRUE(pauseOnly.setDuration(ms(300), false));
    EXPECT_TRUE(pauses.appendLinear(pauseOnly, ms(0), 8, true));  // has records now: pause appended
    SeqCommon bothPauses;
    ASSERT_TRUE(bothPauses.setDuration(ms(100), false));
    EXPECT_TRUE(bothPauses.appendLinear(pauseOnly, ms(0), 8, true));
    EXPECT_EQ(shape(bothPauses), (std::vector<Shape>{{1, 1, 0, 300}}));

    // A negative gap would overlap the records: it counts as none.
    SeqCommon overlapping = threeRecordsAndPause();
    EXPECT_TRUE(overlapping.appendLinear(other, ms(-5000), 8, true));
    EXPECT_EQ(overlapping.getPeriods()[1].startTime.span, 3001);
    expectSound(overlapping);

    // Appending an axis to itself appends a copy.
    SeqCommon self;
    ASSERT_TRUE(self.appendPeriod(period(1, 10, 0, 2), 4));
    EXPECT_TRUE(self.appendLinear(self, ms(0), 4, true));
    EXPECT_EQ(shape(self), (std::vector<Shape>{{1, 10, 4, 0}}));
}

TEST(SeqCommonBuildTest, PackedCopy) {
    SeqCommon source;
    for (const SeqPeriod& p :
         {period(1, 10, 0, 2, 0, 100), period(21, 10, 2, 3, 0, 300), period(51, 10, 5, 1)}) {
        source.addPeriod(p);
    }
    SeqCommon target;
    SeqCommon::packedCopy(source, 4, target);
    EXPECT_EQ(shape(target), (std::vector<Shape>{{1, 10, 6, 0}}));
    EXPECT_EQ(target.getPeriods()[0].startOfs, 0);
    expectSound(target);

    // Group marks keep their periods apart.
    SeqCommon grouped;
    grouped.addPeriod(period(1, 10, 0, 2, 0, 0, SeqPeriod::GroupStart | SeqPeriod::GroupEnd));
    grouped.addPeriod(period(21, 10, 2, 3));
    grouped.addPeriod(period(51, 10, 5, 1, 0, 0, SeqPeriod::GroupStart));
    SeqCommon::packedCopy(grouped, 4, grouped);
    ASSERT_EQ(grouped.getPeriodsCount(), 3);
    EXPECT_EQ(grouped.getPeriods()[0].flags, SeqPeriod::GroupStart | SeqPeriod::GroupEnd);
    EXPECT_EQ(grouped.getPeriods()[1].startOfs, 8);
    EXPECT_EQ(grouped.getPeriods()[2].startOfs, 20);
}

}  // namespace

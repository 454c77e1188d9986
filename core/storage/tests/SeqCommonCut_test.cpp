#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "core/storage/tests/SeqCommonShape.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

constexpr std::uint32_t kRec = 8;

// Ten records of 1000 ms from time 1, stored back to back.
SeqCommon tenRecords() {
    return storedAxis({period(1, 1000, 0, 10)});
}

struct CutCase {
    const char* name;
    SeqCommon axis;
    std::vector<DateTimeSpan> ranges;
    std::int32_t mode;
    bool keepPartial;
    std::vector<PeriodRow> expected;
    std::int64_t duration;
};

TEST(SeqCommonCutTest, RangesComeOutAsTheModeAsks) {
    // Three records of 1000 ms, a pause of 2000, three more records (file position 24).
    const SeqCommon paused = storedAxis({period(1, 1000, 0, 3, 2000), period(5001, 1000, 3, 3, 0, 24)});
    // A group of three periods (flags 2 ... 4) and a period after it.
    const SeqCommon grouped =
        storedAxis({period(1, 1000, 0, 2, 0, 0, 2), period(2001, 1000, 2, 2, 0, 16),
                    period(4001, 1000, 4, 2, 0, 32, 4), period(6001, 1000, 6, 2, 0, 48)});
    // A period of records with a break between two others.
    const SeqCommon middle = storedAxis(
        {period(1, 1000, 0, 2), period(2001, 500, 2, 2, 1000, 16), period(4001, 1000, 4, 2, 0, 32)});

    const std::vector<CutCase> cases = {
        {"records 3 and 4, closed up",
         tenRecords(),
         spans({3001, 5000}),
         0,
         false,
         {{1, 1000, 0, 3, 0, 0}, {3001, 1000, 3, 5, 0, 40}},
         8000},
        {"records 3 and 4, timeline kept",
         tenRecords(),
         spans({3001, 5000}),
         1,
         false,
         {{1, 1000, 0, 3, 2000, 0}, {5001, 1000, 3, 5, 0, 40}},
         10000},
        {"records 3 and 4, marked",
         tenRecords(),
         spans({3001, 5000}),
         2,
         false,
         {{1, 1000, 0, 3, 2000, 0, 1}, {5001, 1000, 3, 5, 0, 40}},
         10000},
        {"partly cut records kept",
         tenRecords(),
         spans({2500, 5500}),
         1,
         true,
         {{1, 1000, 0, 2, 0, 0},
          {2001, 499, 2, 1, 3001, 16},
          {5501, 500, 3, 1, 0, 40},
          {6001, 1000, 4, 4, 0, 48}},
         10000},
        {"partly cut records removed whole",
         tenRecords(),
         spans({2500, 5500}),
         1,
         false,
         {{1, 1000, 0, 2, 4000, 0}, {6001, 1000, 2, 4, 0, 48}},
         10000},
        {"pause only, closed up",
         paused,
         spans({3501, 4000}),
         0,
         false,
         {{1, 1000, 0, 3, 500, 0}, {3501, 1000, 3, 0, 1000, 0}, {4501, 1000, 3, 3, 0, 24}},
         7500},
        {"pause only, timeline kept",
         paused,
         spans({3501, 4000}),
         1,
         false,
         {{1, 1000, 0, 3, 1000, 0}, {4001, 1000, 3, 0, 1000, 0}, {5001, 1000, 3, 3, 0, 24}},
         8000},
        {"pause only, marked apart from the recorded pause",
         paused,
         spans({3501, 4000}),
         2,
         false,
         {{1, 1000, 0, 3, 500, 0},
          {3501, 1000, 3, 0, 500, 0, 1},
          {4001, 1000, 3, 0, 1000, 0},
          {5001, 1000, 3, 3, 0, 24}},
         8000},
        {"a whole period with its break",
         middle,
         spans({2001, 4000}),
         0,
         false,
         {{1, 1000, 0, 2, 0, 0}, {2001, 1000, 2, 2, 0, 32}},
         4000},
        {"a group touched goes whole",
         grouped,
         spans({3001, 4000}),
         0,
         false,
         {{1, 1000, 0, 2, 0, 48}},
         2000},
        {"a group touched keeps its marks when partial records are kept",
         grouped,
         spans({3001, 4000}),
         0,
         true,
         {{1, 1000, 0, 2, 0, 0, 2},
          {2001, 1000, 2, 1, 0, 16},
          {3001, 1000, 3, 2, 0, 32, 4},
          {5001, 1000, 5, 2, 0, 48}},
         7000},
        {"the end, marked: the old length stays",
         tenRecords(),
         spans({8001, 10000}),
         2,
         false,
         {{1, 1000, 0, 8, 2000, 0, 1}},
         10000},
        {"two ranges in one call",
         tenRecords(),
         spans({9001, 10000, 1, 1000}),
         0,
         false,
         {{1, 1000, 0, 8, 0, 8}},
         8000},
        {"a range outside the axis",
         tenRecords(),
         spans({20001, 30000}),
         0,
         false,
         {{1, 1000, 0, 10, 0, 0}},
         10000},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeqCommon axis = c.axis;
        axis.cut(c.ranges, kRec, c.mode, c.keepPartial);
        EXPECT_EQ(rows(axis), c.expected);
        EXPECT_EQ(axis.getDuration().span, c.duration);
        EXPECT_EQ(axis.checkInvariants(), std::nullopt);
    }
}

TEST(SeqCommonCutTest, SplitAnswersWhetherThePeriodIsTouched) {
    const SeqPeriod p = period(1001, 1000, 5, 3, 500, 80);  // records [1001, 4000], break to 4500
    SeqCommon::SplitPieces out;
    EXPECT_FALSE(SeqCommon::splitPeriod(p, ms(1), ms(1000), kRec, out, true));
    EXPECT_FALSE(SeqCommon::splitPeriod(p, ms(4501), ms(5000), kRec, out, true));
    EXPECT_FALSE(SeqCommon::splitPeriod(p, ms(3000), ms(2000), kRec, out, true));
    EXPECT_TRUE(SeqCommon::splitPeriod(p, ms(1), ms(4500), kRec, out, true));
    EXPECT_FALSE(out.a || out.b || out.c || out.d);
    // Inside record 6: head and tail of it kept at its own file position, records after it as they were.
    ASSERT_TRUE(SeqCommon::splitPeriod(p, ms(2101), ms(2200), kRec, out, true));
    ASSERT_TRUE(out.a && out.b && out.c && out.d);
    EXPECT_EQ(out.a->recsCount, 1);
    EXPECT_EQ(out.b->step.span, 100);
    EXPECT_EQ(out.b->startOfs, 88);
    EXPECT_EQ(out.c->startTime.span, 2201);
    EXPECT_EQ(out.c->step.span, 800);
    EXPECT_EQ(out.c->startOfs, 88);
    EXPECT_EQ(out.d->recsCount, 1);
    EXPECT_EQ(out.d->startOfs, 96);
    EXPECT_EQ(out.d->breakTime.span, 500);
}

struct Recorder : SeqCommon::CutProgress {
    std::vector<std::wstring> calls;
    void setPos(int percent) override { calls.push_back(std::to_wstring(percent)); }
    void setText(const std::wstring& text) override { calls.push_back(text); }
};

TEST(SeqCommonCutTest, ProgressIsToldOnlyWhenThereIsSomethingToCut) {
    Recorder r;
    SeqCommon axis = tenRecords();
    axis.cut({}, kRec, 0, false, &r);
    SeqCommon empty;
    empty.cut(spans({1, 100}), kRec, 0, false, &r);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(axis, tenRecords());

    axis.cut(spans({1, 1000, 5001, 6000}), kRec, 0, false, &r);
    EXPECT_EQ(r.calls, (std::vector<std::wstring>{L"Deleting logger data...", L"0", L"0", L"50", L"100"}));

    // Everything removed: an empty axis, and no report of the end.
    r.calls.clear();
    axis.cut(spans({1, 100000}), kRec, 2, false, &r);
    EXPECT_EQ(axis.getPeriodsCount(), 0);
    EXPECT_EQ(axis.getRecsCount(), 0);
    EXPECT_EQ(axis.getDuration().span, 0);
    EXPECT_EQ(r.calls, (std::vector<std::wstring>{L"Deleting logger data...", L"0", L"0"}));
}

TEST(SeqCommonCutTest, ScaledAxesTakeRangesInScaledUnitsButListedRecordsInTheirOwn) {
    SeqCommon byRange = tenRecords();
    byRange.setScalingFactor(2);
    SeqCommon byIndex = byRange;
    byRange.cut(spans({1501, 2500}), kRec, 0, false);  // [3001, 5000] in axis units
    byIndex.cutByIndices({3, 4}, kRec, 0, false);
    SeqCommon expected = tenRecords();
    expected.cut(spans({3001, 5000}), kRec, 0, false);
    EXPECT_EQ(rows(byRange), rows(expected));
    EXPECT_EQ(rows(byIndex), rows(expected));

    // Listed records that touch are cut as one range; indices the axis lacks are skipped.
    SeqCommon listed = tenRecords();
    listed.cutByIndices({0, 1, 7, 42}, kRec, 1, false);
    EXPECT_EQ(rows(listed),
              (std::vector<PeriodRow>{
                  {1, 1000, 0, 0, 2000, 0, 0}, {2001, 1000, 0, 5, 1000, 16}, {8001, 1000, 5, 2, 0, 64}}));
}

TEST(SeqCommonCutTest, SegmentsMoveAndResizeWithinTheAxis) {
    // Marks of 100 ms: [1001, 1500] and [3001, 3200] on an axis 5000 long.
    SeqCommon marks;
    SeqCommon::buildFromSpans(spans({1001, 1500, 3001, 3200}), ms(1), ms(5000), ms(100), marks, false);
    SeqCommon moved = marks;
    ASSERT_TRUE(moved.shiftSegment(ms(1200), ms(500)));
    std::vector<DateTimeSpan> r;
    moved.getPeriodRanges(r, true);
    EXPECT_EQ(r, spans({1501, 2000, 3001, 3200}));
    EXPECT_EQ(moved.getDuration().span, 5000);

    ASSERT_TRUE(moved.resizeSegment(ms(3100), ms(2501), ms(9999)));  // clipped to the axis's length
    r.clear();
    moved.getPeriodRanges(r, true);
    EXPECT_EQ(r, spans({1501, 2000, 2501, 5000}));

    SeqCommon unchanged = marks;
    EXPECT_FALSE(unchanged.shiftSegment(ms(99999), ms(100)));  // past the axis: no segment
    EXPECT_FALSE(unchanged.moveSegment(0, 4, ms(3000), ms(2000)));
    EXPECT_FALSE(unchanged.moveSegment(0, 99, ms(1), ms(2000)));
    EXPECT_EQ(unchanged, marks);
}

}  // namespace

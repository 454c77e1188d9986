#include "core/results/MarkerSequence.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/results/Results.hpp"

namespace {

using Spans = std::vector<DateTimeSpan>;
// start, step, records, break
using PeriodRow = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

Spans spans(std::initializer_list<std::int64_t> v) {
    Spans out;
    for (std::int64_t t : v)
        out.emplace_back(t);
    return out;
}

std::vector<PeriodRow> periodsOf(const SeqCommon& axis) {
    std::vector<PeriodRow> out;
    for (const SeqPeriod& p : axis.getPeriods())
        out.emplace_back(p.startTime.span, p.step.span, p.recsCount, p.breakTime.span);
    return out;
}

// One period from 1 lasting `records` x `step`.
SeqCommon baseAxis(std::int64_t step, std::int64_t records) {
    SeqCommon a;
    a.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(step), 0, records, 0, DateTimeSpan()));
    return a;
}

MarkerInfo marker(std::int32_t no, const Spans& s) {
    return MarkerInfo(no, 0, s);
}

}  // namespace

TEST(MarkerSequenceAxis, SpansBecomeRecordsOfTheBaseStep) {
    const SeqCommon base = baseAxis(10, 100);  // 1 .. 1000
    struct Case {
        const char* name;
        Spans spans;
        bool wholeSteps;
        std::vector<PeriodRow> periods;
    };
    const std::vector<Case> cases = {
        {"remainder as a short record",
         spans({300, 399, 600, 600}),
         false,
         {{1, 10, 0, 299}, {300, 10, 10, 200}, {600, 1, 1, 400}}},
        {"whole steps only",
         spans({300, 399, 600, 600}),
         true,
         {{1, 10, 0, 299}, {300, 10, 10, 200}, {600, 10, 1, 391}}},
        {"span with a remainder inside", spans({1, 24}), false, {{1, 10, 2, 0}, {21, 4, 1, 976}}},
        {"no span", {}, false, {{1, 10, 0, 1000}}},
        {"open span is left out", spans({100, -1}), false, {{1, 10, 0, 1000}}},
    };
    for (const Case& c : cases) {
        MarkerSequence seq(marker(3, c.spans), &base, nullptr, c.wholeSteps, false);
        EXPECT_EQ(periodsOf(*seq.getSeqCommon()), c.periods) << c.name;
        EXPECT_EQ(seq.getSeqCommon()->getDuration(), DateTimeSpan(1000)) << c.name;
        EXPECT_EQ(seq.getSeqCommon()->checkInvariants(), std::nullopt) << c.name;
    }
}

TEST(MarkerSequenceAxis, DescriptorNamesTheMarker) {
    const SeqCommon base = baseAxis(10, 10);
    const MarkerSequence measured(marker(7, spans({1, 10})), &base, nullptr, false, false);
    const MarkerSequence calculated(marker(8, {}), &base, nullptr, false, true);
    EXPECT_EQ(measured.getInfo()->seqType, 2);
    EXPECT_EQ(calculated.getInfo()->seqType, 5);
    EXPECT_EQ(measured.getInfo()->resSubType, 7);
    EXPECT_EQ(measured.getInfo()->resultType.simple_type, 61);
    EXPECT_TRUE(measured.hasMarkerNo(7));
    EXPECT_FALSE(measured.hasMarkerNo(8));
}

// Reading never needs a file, and every record is on.
TEST(MarkerSequenceRead, EveryRecordIsOn) {
    const SeqCommon base = baseAxis(10, 100);
    MarkerSequence seq(marker(1, spans({11, 40, 501, 520})), &base, nullptr, false, false);
    ASSERT_EQ(seq.getSeqCommon()->getRecsCount(), 5);
    for (std::int64_t i = 0; i < 5; ++i) {
        MarkerState r;
        DateTimeSpan time, step;
        unsigned char status = 9;
        ASSERT_TRUE(seq.getRecord(i, r, time, status, step)) << i;
        EXPECT_EQ(r.state, 1) << i;
    }
    EXPECT_EQ(seq.setReadBlockCount(50), 1);
}

TEST(MarkerSequenceEdit, AppendSpansSkipsWhatTheAxisCovers) {
    MarkerSequence seq(marker(2, {}), nullptr, nullptr, false, false);
    seq.appendSpans(spans({10, 19, 30, 39}), false);
    EXPECT_EQ(periodsOf(*seq.getSeqCommon()),
              (std::vector<PeriodRow>{{1, 1, 0, 9}, {10, 10, 1, 10}, {30, 10, 1, 0}}));
    // Before or at the end of the last record: skipped. The ranges go to the marker's spans, joined.
    seq.appendSpans(spans({35, 50, 40, 44}), true);
    EXPECT_EQ(seq.getSeqCommon()->getRecsCount(), 3);  // 40..44 begins after the last record
    EXPECT_EQ(Spans(seq.marker().begin(), seq.marker().end()), spans({10, 19, 30, 44}));
    EXPECT_TRUE(seq.overlaps(DateTimeSpan(25), DateTimeSpan(30), *seq.getSeqCommon()));
    EXPECT_FALSE(seq.overlaps(DateTimeSpan(20), DateTimeSpan(29), *seq.getSeqCommon()));
}

TEST(MarkerSequenceEdit, AddMarkerJoinsSpansAndTakesTheProperties) {
    const SeqCommon base = baseAxis(10, 100);
    MarkerSequence seq(marker(16, spans({1, 100})), &base, nullptr, false, false);
    MarkerInfo more = marker(16, spans({91, 200, 501, 600}));
    more.markerType = 4;
    seq.addMarker(more, &base, false);
    EXPECT_EQ(Spans(seq.marker().begin(), seq.marker().end()), spans({1, 200, 501, 600}));
    EXPECT_EQ(seq.marker().markerType, 4);
    EXPECT_EQ(seq.getSeqCommon()->getRecsCount(), 30);
}

TEST(MarkerSequenceEdit, SourceMatching) {
    const struct {
        std::uint32_t resFlags;
        std::optional<std::uint32_t> source;
        bool matches;
    } cases[] = {
        {0, std::nullopt, true}, {2, std::nullopt, true}, {0, 0u, true},  {1, 0u, true}, {3, 0u, true},
        {2, 0u, false},          {2, 2u, true},           {1, 2u, false}, {1, 1u, true}, {0, 1u, false},
    };
    MarkerSequence seq(marker(256, {}), nullptr, nullptr, false, false);
    for (const auto& c : cases) {
        seq.getInfo()->resFlags = c.resFlags;
        EXPECT_EQ(seq.matches(marker(256, {}), c.source), c.matches) << c.resFlags;
    }
    EXPECT_FALSE(seq.matches(marker(257, {}), std::nullopt));
}

TEST(MarkerSequenceEdit, KeptCopyRestoresAxisAndMarker) {
    const SeqCommon base = baseAxis(10, 100);
    MarkerSequence seq(marker(5, spans({101, 200})), &base, nullptr, false, false);
    const SeqCommon before = *seq.getSeqCommon();
    ASSERT_TRUE(seq.keepAxisCopy());
    EXPECT_FALSE(seq.keepAxisCopy());
    EXPECT_FALSE(seq.setBackupSeqCommon(nullptr));
    EXPECT_EQ(seq.getBackupSeqCommon(), seq.orgSeqCommon.get());

    seq.setSpans(spans({501, 700}), false);
    // A copy made now restores the kept state on its own.
    MarkerSequence copy(seq);
    EXPECT_EQ(copy.getBackupSeqCommon(), seq.orgSeqCommon.get());
    EXPECT_NE(copy.getSeqCommon(), seq.getSeqCommon());

    seq.restoreAxisCopy();
    EXPECT_EQ(*seq.getSeqCommon(), before);
    EXPECT_EQ(Spans(seq.marker().begin(), seq.marker().end()), spans({101, 200}));
    EXPECT_EQ(seq.getBackupSeqCommon(), nullptr);
    EXPECT_FALSE(seq.orgMarkerInfo);

    EXPECT_EQ(copy.getSeqCommon()->getRecsCount(), 20);
    copy.restoreAxisCopy();
    EXPECT_EQ(*copy.getSeqCommon(), before);
    EXPECT_EQ(Spans(copy.marker().begin(), copy.marker().end()), spans({101, 200}));
}

TEST(ResultsMarkers, AddedAndFoundByNumber) {
    Results results;
    const SeqCommon base = baseAxis(10, 10);
    MarkerSequence* a = results.addMarkerSequence(marker(14, spans({1, 10})), nullptr, &base, false);
    results.addMarkerSequence(marker(15, spans({11, 20})), nullptr, &base, true);
    EXPECT_EQ(results.findMarkerSequence(14), a);
    EXPECT_EQ(results.findMarkerSequence(15)->getInfo()->seqType, 5);
    EXPECT_EQ(results.findMarkerSequence(16), nullptr);
    // Copies hold their own sequences.
    Results copy(results);
    EXPECT_NE(copy.findMarkerSequence(14), a);
    EXPECT_EQ(*copy.findMarkerSequence(14)->getSeqCommon(), *a->getSeqCommon());
    Results assigned;
    assigned = results;
    EXPECT_EQ(assigned.markerSequences.size(), 2u);
}

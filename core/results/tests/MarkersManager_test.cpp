#include "core/results/MarkersManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/results/MarkerSequence.hpp"

namespace {

std::vector<std::int64_t> spansOf(const MarkerInfo& m) {
    std::vector<std::int64_t> out;
    for (DateTimeSpan t : m)
        out.push_back(t.span);
    return out;
}

MarkerInfo numbered(std::int32_t no) {
    MarkerInfo m;
    m.markerNo = no;
    return m;
}

}  // namespace

TEST(MarkersManager, AutomaticNumbersStayAboveTheList) {
    const struct {
        std::vector<std::int32_t> present;
        std::int32_t expected;
    } cases[] = {{{}, 65536}, {{3}, 65536}, {{3, 70000}, 70001}, {{65536, 2}, 65537}};
    for (const auto& c : cases) {
        MarkersManager mm;
        for (std::int32_t n : c.present)
            mm.add(numbered(n), false);
        EXPECT_EQ(mm.add(numbered(5), true).markerNo, c.expected);
        EXPECT_EQ(mm.size(), c.present.size() + 1);
    }
}

TEST(MarkersManager, PointsOpenAndCloseSpans) {
    MarkersManager mm;
    EXPECT_EQ(mm.addPoint(7, 2, DateTimeSpan(5), false), nullptr);  // an end for an unknown marker
    EXPECT_TRUE(mm.empty());
    MarkerInfo* m = mm.addPoint(7, 2, DateTimeSpan(10), true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->markerType, 2);
    mm.addPoint(7, 9, DateTimeSpan(20), true);  // already open: ignored; the entry keeps its type
    mm.addPoint(7, 9, DateTimeSpan(30), false);
    mm.addPoint(7, 9, DateTimeSpan(40), false);  // nothing open
    EXPECT_EQ(spansOf(*m), (std::vector<std::int64_t>{10, 30}));
    EXPECT_EQ(m->markerType, 2);
    EXPECT_FALSE(mm.isOpen(7));
    // An end before the open span's begin leaves no span behind.
    mm.addPoint(7, 2, DateTimeSpan(50), true);
    mm.addPoint(7, 2, DateTimeSpan(49), false);
    EXPECT_EQ(spansOf(*m), (std::vector<std::int64_t>{10, 30}));
}

TEST(MarkersManager, ClosingOpenSpansNeverEndsBeforeTheBegin) {
    MarkersManager mm;
    mm.addPoint(1, 0, DateTimeSpan(10), true);
    mm.addPoint(2, 0, DateTimeSpan(1), true);
    mm.addPoint(3, 0, DateTimeSpan(1), true);
    mm.addPoint(3, 0, DateTimeSpan(2), false);
    mm.closeOpenSpans(DateTimeSpan(5));
    EXPECT_EQ(spansOf(*mm.find(1)), (std::vector<std::int64_t>{10, 10}));
    EXPECT_EQ(spansOf(*mm.find(2)), (std::vector<std::int64_t>{1, 5}));
    EXPECT_EQ(spansOf(*mm.find(3)), (std::vector<std::int64_t>{1, 2}));
}

TEST(MarkersManager, EditsByNumber) {
    MarkersManager mm;
    mm.add(MarkerInfo(4, 1, {DateTimeSpan(10), DateTimeSpan(19), DateTimeSpan(40), DateTimeSpan(49)}), false);
    EXPECT_FALSE(mm.moveSpan(4, DateTimeSpan(30), DateTimeSpan(100)));  // no span holds 30
    EXPECT_FALSE(mm.moveSpan(5, DateTimeSpan(10), DateTimeSpan(100)));
    EXPECT_TRUE(mm.moveSpan(4, DateTimeSpan(45), DateTimeSpan(99)));
    EXPECT_EQ(spansOf(*mm.find(4)), (std::vector<std::int64_t>{10, 19, 90, 99}));

    EXPECT_EQ(mm.renumber(6, 8, 8), mm.end());
    EXPECT_EQ(mm.renumber(4, 8, 3)->markerType, 3);
    EXPECT_EQ(mm.find(4), mm.end());

    MarkerInfo replacement(8, 5, {});
    EXPECT_TRUE(mm.update(replacement));
    EXPECT_EQ(mm.find(8)->markerType, 5);
    EXPECT_FALSE(mm.update(MarkerInfo(9, 0, {})));
}

TEST(MarkersManager, MergeFromASequence) {
    MarkersManager mm;
    mm.add(MarkerInfo(14, 2, {}), false);
    MarkerInfo m(14, 2, {DateTimeSpan(1), DateTimeSpan(9)});
    m.flags = 4;
    const MarkerSequence seq(m, nullptr, nullptr, false, false);
    MarkerInfo& merged = mm.mergeFrom(seq);
    EXPECT_EQ(mm.size(), 1u);
    EXPECT_EQ(merged.flags, 4);
    EXPECT_EQ(spansOf(merged), (std::vector<std::int64_t>{1, 9}));
    const MarkerSequence other(MarkerInfo(15, 3, {}), nullptr, nullptr, false, false);
    mm.mergeFrom(other);
    EXPECT_EQ(mm.size(), 2u);
}

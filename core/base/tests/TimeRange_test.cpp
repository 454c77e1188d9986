#include "core/base/TimeRange.hpp"

#include <gtest/gtest.h>

#include <bitset>
#include <initializer_list>
#include <random>
#include <vector>

namespace {

using List = std::vector<std::int64_t>;

std::vector<DateTimeSpan> spans(const List& v) {
    std::vector<DateTimeSpan> out;
    for (std::int64_t x : v) {
        out.emplace_back(x);
    }
    return out;
}

TimeRange range(const List& v) {
    TimeRange r;
    const auto s = spans(v);
    r.assign(s.begin(), s.end());
    return r;
}

List values(const std::vector<DateTimeSpan>& v) {
    List out;
    for (DateTimeSpan s : v) {
        out.push_back(s.span);
    }
    return out;
}

TEST(TimeRangeTest, AddMergesOnlyWhatSharesAPoint) {
    TimeRange r;
    EXPECT_EQ(r.add(DateTimeSpan(10), DateTimeSpan(20)), 0);
    EXPECT_EQ(r.add(DateTimeSpan(21), DateTimeSpan(30)), 1);  // touching stays separate
    EXPECT_EQ(values(r), (List{10, 20, 21, 30}));
    EXPECT_EQ(r.add(DateTimeSpan(1), DateTimeSpan(5)), 0);  // inserted in front
    EXPECT_EQ(r.add(DateTimeSpan(40), DateTimeSpan(50)), 3);
    EXPECT_EQ(r.add(DateTimeSpan(12), DateTimeSpan(14)), -1);  // wholly inside: unchanged
    EXPECT_EQ(r.add(DateTimeSpan(5), DateTimeSpan(4)), -1);    // reversed: unchanged
    EXPECT_EQ(values(r), (List{1, 5, 10, 20, 21, 30, 40, 50}));
    EXPECT_EQ(r.add(DateTimeSpan(20), DateTimeSpan(25)), -1);
    EXPECT_EQ(values(r), (List{1, 5, 10, 30, 40, 50}));
    EXPECT_EQ(r.add(DateTimeSpan(0), DateTimeSpan(45)), -1);  // swallows several
    EXPECT_EQ(values(r), (List{0, 50}));
}

TEST(TimeRangeTest, AddAllTakesPairsAsGivenOnlyIntoAnEmptySet) {
    TimeRange r;
    EXPECT_EQ(r.addAll(spans({30, 40, 10, 20, 15, 35})), 3);
    EXPECT_EQ(values(r), (List{30, 40, 10, 20, 15, 35}));  // not sorted, not merged
    TimeRange s = range({10, 20});
    EXPECT_EQ(s.addAll(spans({30, 40, 15, 35})), 2);
    EXPECT_EQ(values(s), (List{10, 40}));
    EXPECT_EQ(s.addAll(s), 1);  // adding itself leaves it as it is
    EXPECT_EQ(values(s), (List{10, 40}));
}

TEST(TimeRangeTest, SubtractCutsOneUnitOutside) {
    struct Case {
        List set;
        std::int64_t p, q;
        List expected;
    };
    const Case cases[] = {
        {{10, 20}, 15, 17, {10, 14, 18, 20}},
        {{10, 20}, 0, 100, {}},
        {{10, 20}, 30, 40, {10, 20}},
        {{10, 20}, 0, 9, {10, 20}},
        {{10, 20}, 10, 10, {11, 20}},
        {{10, 20}, 20, 25, {10, 19}},
        {{10, 20, 30, 40, 50, 60}, 15, 55, {10, 14, 56, 60}},
        {{10, 20, 30, 40, 50, 60}, 21, 29, {10, 20, 30, 40, 50, 60}},
        {{10, 20}, 17, 15, {10, 20}},  // a reversed interval removes nothing
        {{}, 1, 5, {}},
    };
    for (const Case& c : cases) {
        TimeRange r = range(c.set);
        r.subtract(DateTimeSpan(c.p), DateTimeSpan(c.q));
        EXPECT_EQ(values(r), c.expected) << c.p << ".." << c.q;
    }
    TimeRange r = range({10, 20, 30, 40});
    EXPECT_EQ(r.subtractAll(spans({12, 13, 35, 50})), 2);
    EXPECT_EQ(values(r), (List{10, 11, 14, 20, 30, 34}));
}

TEST(TimeRangeTest, IntersectKeepsThePartsInside) {
    TimeRange r = range({10, 20, 25, 40});
    r.intersect(DateTimeSpan(15), DateTimeSpan(30));
    EXPECT_EQ(values(r), (List{15, 20, 25, 30}));

    TimeRange s = range({10, 20, 25, 40});
    s.intersectAll(spans({1, 12, 18, 26, 50, 60}));
    EXPECT_EQ(values(s), (List{10, 12, 18, 20, 25, 26}));

    TimeRange t = range({10, 20});
    t.intersectAll({});
    EXPECT_TRUE(t.empty());
    TimeRange u = range({10, 20, 30, 40});
    u.intersectAll(u);
    EXPECT_EQ(values(u), (List{10, 20, 30, 40}));
}

TEST(TimeRangeTest, SnapToTakesTheOtherIntervalsThatHoldTheEnds) {
    const TimeRange other = range({1, 10, 20, 30, 40, 50});
    TimeRange r = range({5, 25, 35, 36, 45, 46, 60, 70});
    r.snapTo(other);
    // [5, 25] spans intervals 0..1; [35, 36] lies in a gap; [45, 46] in interval 2; [60, 70] outside.
    EXPECT_EQ(values(r), (List{1, 10, 20, 30, 35, 36, 40, 50, 60, 70}));
    TimeRange twice = range({2, 3, 5, 6});
    twice.snapTo(other);
    EXPECT_EQ(values(twice), (List{1, 10, 1, 10}));  // not merged
}

TEST(TimeRangeTest, FindLengthAndOverlapFilter) {
    const TimeRange r = range({10, 20, 30, 40});
    EXPECT_EQ(r.findRange(DateTimeSpan(10)), 0);
    EXPECT_EQ(r.findRange(DateTimeSpan(40)), 1);
    EXPECT_EQ(r.findRange(DateTimeSpan(25)), -1);
    EXPECT_EQ(r.getLength(false).span, 22);
    EXPECT_EQ(r.getLength(true).span, 20);
    EXPECT_EQ(TimeRange().getLength(false).span, 0);

    TimeRange f = range({10, 20, 30, 40, 50, 60});
    f.keepOverlapping(spans({18, 19, 40, 45}));
    EXPECT_EQ(values(f), (List{10, 20, 30, 40}));  // unclipped
    TimeRange g = range({10, 20});
    g.keepOverlapping({});
    EXPECT_TRUE(g.empty());
}

TEST(TimeRangeTest, ComplementWithinOneToQ) {
    struct Case {
        List list;
        std::int64_t q;
        List expected;
    };
    const Case cases[] = {
        {{1, 5, 8, 9}, 12, {6, 7, 10, 12}},
        {{1, 5, 8, 9}, 10, {6, 7, 10, 10}},  // a one-unit gap at the top is a gap too
        {{1, 5, 8, 10}, 10, {6, 7}},
        {{}, 10, {1, 10}},
        {{}, 0, {}},
        {{3, 4, 20, 30}, 10, {1, 2, 5, 10}},  // gaps end at q
    };
    for (const Case& c : cases) {
        std::vector<DateTimeSpan> v = spans(c.list);
        complementRanges(v, DateTimeSpan(c.q));
        EXPECT_EQ(values(v), c.expected) << c.q;
    }
}

TEST(TimeRangeTest, JoinSplitScaleAndShift) {
    std::vector<DateTimeSpan> j = spans({1, 5, 6, 9, 11, 12, 12, 20, 14, 15});
    joinNearRanges(j);
    EXPECT_EQ(values(j), (List{1, 9, 11, 20}));  // the nested [14, 15] keeps the end 20
    std::vector<DateTimeSpan> m = spans({1, 5, 7, 9});
    MergeRangeVector(m);
    EXPECT_EQ(values(m), (List{1, 5, 7, 9}));

    struct Split {
        bool dropRest, openEnds;
        List expected;
    };
    for (const Split& c : {Split{false, false, {1, 4, 5, 8, 9, 10}}, Split{true, false, {1, 4, 5, 8}},
                           Split{false, true, {1, 5, 5, 9, 9, 10}}}) {
        std::vector<DateTimeSpan> v = spans({1, 10});
        splitRanges(v, DateTimeSpan(4), c.dropRest, c.openEnds);
        EXPECT_EQ(values(v), c.expected);
    }
    std::vector<DateTimeSpan> unchanged = spans({1, 10});
    splitRanges(unchanged, DateTimeSpan(0), false, false);
    EXPECT_EQ(values(unchanged), (List{1, 10}));

    std::vector<DateTimeSpan> s = spans({3, 4});
    scaleRanges(s, 10, true, false);
    EXPECT_EQ(values(s), (List{21, 40}));
    scaleRanges(s, 10, false, false);
    EXPECT_EQ(values(s), (List{3, 4}));
    scaleRanges(s, 10, true, true);
    EXPECT_EQ(values(s), (List{30, 40}));
    scaleRanges(s, 0, false, true);
    EXPECT_EQ(values(s), (List{30, 40}));

    shiftStartsDown(s);
    EXPECT_EQ(values(s), (List{29, 40}));
    shiftStartsUp(s);
    EXPECT_EQ(values(s), (List{30, 40}));
}

// Random adds and subtracts against a set of covered units: the flat list must cover the same units and
// stay sorted and disjoint.
TEST(TimeRangeTest, RandomEditsMatchCoveredUnits) {
    constexpr int kDomain = 120;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pos(0, kDomain - 1);
    for (int round = 0; round < 50; ++round) {
        TimeRange r;
        std::bitset<kDomain> covered;
        for (int op = 0; op < 60; ++op) {
            const int a = pos(rng);
            const int b = std::min(kDomain - 1, a + pos(rng) % 15);
            if (rng() % 3 != 0) {
                r.add(DateTimeSpan(a), DateTimeSpan(b));
                for (int t = a; t <= b; ++t) {
                    covered.set(t);
                }
            } else {
                r.subtract(DateTimeSpan(a), DateTimeSpan(b));
                for (int t = a; t <= b; ++t) {
                    covered.reset(t);
                }
            }
            ASSERT_EQ(r.size() % 2, 0u);
            std::bitset<kDomain> got;
            for (std::size_t k = 0; k < r.size(); k += 2) {
                ASSERT_LE(r[k], r[k + 1]);
                if (k > 0) {
                    ASSERT_LT(r[k - 1], r[k]);
                }
                for (std::int64_t t = r[k].span; t <= r[k + 1].span; ++t) {
                    got.set(static_cast<std::size_t>(t));
                }
            }
            ASSERT_EQ(got, covered) << "round " << round << " op " << op;
            for (int t = 0; t < kDomain; ++t) {
                ASSERT_EQ(r.findRange(DateTimeSpan(t)) >= 0, covered.test(t));
            }
        }
    }
}

}  // namespace

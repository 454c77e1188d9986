#include "parsers/SRTimeAxis.hpp"

#include <gtest/gtest.h>

#include "core/storage/tests/SeqCommonShape.hpp"

namespace {

constexpr int kOwn = SeqPeriod::GroupStart | SeqPeriod::GroupEnd;

SRCycle cycle(std::int64_t start, std::int64_t duration,
              const std::vector<std::pair<std::int32_t, std::int64_t>>& refs) {
    SRCycle c;
    c.startTime = start;
    c.duration = DateTimeSpan(duration);
    for (const auto& [key, pos] : refs) {
        SRRecordRef r;
        r.key = key;
        r.filePos = pos;
        c.records.push_back(r);
    }
    return c;
}

TEST(SRTimeAxis, OneRecordPerCycleThatHoldsTheKey) {
    std::vector<SRCycle> cycles = {cycle(1, 60000, {{5, 100}}), cycle(60001, 60000, {{7, 200}}),
                                   cycle(120001, 60000, {{9, 300}, {5, 310}, {5, 320}})};
    SeqCommon axis;
    EXPECT_TRUE(buildSRTimeAxis(cycles, 5, axis));
    const std::vector<PeriodRow> two = {{1, 60000, 0, 1, 60000, 100, kOwn},
                                        {120001, 60000, 1, 1, 0, 310, kOwn}};
    EXPECT_EQ(rows(axis), two);
    EXPECT_EQ(axis.checkInvariants(), std::nullopt);

    // Again over the same cycles: every one starts at or before the last record.
    EXPECT_TRUE(buildSRTimeAxis(cycles, 5, axis));
    EXPECT_EQ(rows(axis), two);

    // A later cycle that begins in the pause that closes the axis ends that pause.
    axis.setDuration(DateTimeSpan(300000), false);
    cycles.push_back(cycle(180001, 60000, {{5, 400}}));
    cycles.push_back(cycle(240001, 0, {{5, 500}}));  // no length: no record
    EXPECT_TRUE(buildSRTimeAxis(cycles, 5, axis));
    EXPECT_EQ(rows(axis), (std::vector<PeriodRow>{{1, 60000, 0, 1, 60000, 100, kOwn},
                                                  {120001, 60000, 1, 1, 0, 310, kOwn},
                                                  {180001, 60000, 2, 1, 0, 400, kOwn}}));
    EXPECT_EQ(axis.getDuration().span, 240000);
    EXPECT_EQ(axis.checkInvariants(), std::nullopt);
}

TEST(SRTimeAxis, ALateFirstCycleGetsALeadingPause) {
    SeqCommon axis;
    EXPECT_TRUE(buildSRTimeAxis({cycle(5001, 1000, {{5, 100}})}, 5, axis));
    EXPECT_EQ(rows(axis), (std::vector<PeriodRow>{{1, 1, 0, 0, 5000, 0}, {5001, 1000, 0, 1, 0, 100, kOwn}}));
    SeqCommon none;
    EXPECT_TRUE(buildSRTimeAxis({cycle(1, 1000, {{6, 100}})}, 5, none));
    EXPECT_EQ(none.getPeriodsCount(), 0);
}

}  // namespace

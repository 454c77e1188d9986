#include "core/engine/SeqFuncAgregEx.hpp"

#include <gtest/gtest.h>

#include <stop_token>
#include <vector>

#include "core/engine/tests/AgregTestSupport.hpp"

namespace {

using namespace agreg_test;
using Agreg = SeqAgregFunc<OctaveResults, OctaveSeqInfo>;
using Functor = SeqFuncAgregEx<OctaveResults, OctaveSeqInfo>;

void walk(Functor& f, int steps, std::int64_t stepMs, std::int64_t& tick, double level = 60.0) {
    f.onStep(DateTimeSpan(stepMs));
    for (int i = 0; i < steps; ++i)
        f(spectrum(level), DateTimeSpan(tick += stepMs), 0, fill_kind::record);
}

TEST(SeqFuncAgregExTest, BlocksOfFactorStepsAndARestAtFlush) {
    Agreg a(octaveInfo(6), false, true);
    Recorder<OctaveResults> out;
    const std::int64_t factor = 4;
    Functor f(&out, &a, &factor);
    std::int64_t tick = 0;
    walk(f, 10, 1000, tick);
    ASSERT_EQ(out.blocks.size(), 2u);
    EXPECT_TRUE(f.flush());
    EXPECT_FALSE(f.flush());
    ASSERT_EQ(out.blocks.size(), 3u);
    EXPECT_EQ(out.events, (std::vector<std::int64_t>{4000, -1, -1, 2000, -1}));
    EXPECT_EQ(out.blocks[0].tick, DateTimeSpan(4000));
    EXPECT_EQ(out.blocks[2].tick, DateTimeSpan(10000));
    EXPECT_EQ(out.blocks[0].kind, fill_kind::record);
    EXPECT_EQ(out.blocks[1].record.octaves[0].db100, 6000);
}

TEST(SeqFuncAgregExTest, ChangedStepIsAnnouncedWithTheBlockLength) {
    Agreg a(octaveInfo(6), false, true);
    Recorder<OctaveResults> out;
    const std::int64_t factor = 2;
    Functor f(&out, &a, &factor);
    std::int64_t tick = 0;
    walk(f, 4, 1000, tick);
    walk(f, 1, 1000, tick);
    walk(f, 1, 500, tick);  // a block of mixed steps
    walk(f, 2, 500, tick);
    EXPECT_EQ(out.events, (std::vector<std::int64_t>{2000, -1, -1, 1500, -1, 1000, -1}));
}

TEST(SeqFuncAgregExTest, GapsFillBlocksAndCountInTheirLength) {
    Agreg a(octaveInfo(6), false, true);
    Recorder<OctaveResults> out;
    const std::int64_t factor = 4;
    Functor f(&out, &a, &factor);
    std::int64_t tick = 0;
    walk(f, 2, 1000, tick);
    // Six no-data steps: two complete the first block, four make an empty one.
    EXPECT_TRUE(f.onGap(DateTimeSpan(3000), DateTimeSpan(8000), DateTimeSpan(1000), 0));
    ASSERT_EQ(out.blocks.size(), 2u);
    EXPECT_EQ(out.blocks[0].kind, fill_kind::record);
    EXPECT_EQ(out.blocks[0].tick, DateTimeSpan(4000));
    EXPECT_EQ(out.blocks[1].kind, fill_kind::noData);
    EXPECT_EQ(out.blocks[1].tick, DateTimeSpan(8000));
    EXPECT_EQ(out.events, (std::vector<std::int64_t>{4000, -1, -1}));
    EXPECT_FALSE(f.onSpan(spectrum(1.0), DateTimeSpan(9000), DateTimeSpan(12000), DateTimeSpan(1000), 0));
}

TEST(SeqFuncAgregExTest, CallerThatStopsEndsTheWalk) {
    Agreg a(octaveInfo(6), false, true);
    Recorder<OctaveResults> out;
    out.answer = false;
    const std::int64_t factor = 2;
    Functor f(&out, &a, &factor);
    EXPECT_TRUE(f(spectrum(60), DateTimeSpan(1000), 0, fill_kind::record));
    EXPECT_FALSE(f(spectrum(60), DateTimeSpan(2000), 0, fill_kind::record));
    EXPECT_FALSE(f(spectrum(60), DateTimeSpan(3000), 0, fill_kind::record));
}

TEST(SeqFuncAgregExTest, DisabledAggregatorHandsBlocksAsUnreduced) {
    Agreg a(octaveInfo(5), false, true);
    Recorder<OctaveResults> out;
    const std::int64_t factor = 0;  // counts as 1
    Functor f(&out, &a, &factor);
    std::int64_t tick = 0;
    walk(f, 2, 1000, tick);
    ASSERT_EQ(out.blocks.size(), 2u);
    EXPECT_EQ(out.blocks[1].kind, fill_kind::unreduced);
}

TEST(SeqFuncAgregExTest, LastValidTickWhereAskedAndOnlyWithAValidRecord) {
    Agreg a(octaveInfo(6), false, true);
    a.useLastValidTime = true;
    Recorder<OctaveResults> out;
    const std::int64_t factor = 2;
    Functor f(&out, &a, &factor);
    f(spectrum(60), DateTimeSpan(1000), 0, fill_kind::record);
    f(OctaveResults(), DateTimeSpan(2000), 0, fill_kind::noData);
    f(OctaveResults(), DateTimeSpan(3000), 0, fill_kind::noData);
    f(OctaveResults(), DateTimeSpan(4000), 0, fill_kind::noData);
    ASSERT_EQ(out.blocks.size(), 2u);
    EXPECT_EQ(out.blocks[0].tick, DateTimeSpan(1000));
    EXPECT_EQ(out.blocks[1].tick, DateTimeSpan(4000));
    EXPECT_EQ(out.blocks[1].kind, fill_kind::noData);
}

TEST(SeqFuncAgregExTest, StopRequestInterruptsALongGap) {
    Agreg a(octaveInfo(6), false, true);
    Recorder<OctaveResults> out;
    const std::int64_t factor = 2;
    Functor f(&out, &a, &factor);
    std::stop_source stop;
    AgregInterruption::Scope scope(stop.get_token());
    EXPECT_TRUE(f.onGap(DateTimeSpan(1000), DateTimeSpan(4000), DateTimeSpan(1000), 0));
    stop.request_stop();
    EXPECT_THROW(f.onGap(DateTimeSpan(5000), DateTimeSpan(9000), DateTimeSpan(1000), 0), AgregInterrupted);
}

}  // namespace

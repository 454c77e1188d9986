#include "core/engine/SeqFuncAgregBufferEx.hpp"

#include <gtest/gtest.h>

#include "core/engine/SeqAgregBufferFunc.hpp"
#include "core/engine/SeqAgregBufferFuncConv.hpp"
#include "core/engine/tests/AgregTestSupport.hpp"

namespace {

using namespace agreg_test;
using Level = FakeLevel<OctaveResults, OctaveSeqInfo>;

TEST(SeqFuncAgregBufferExTest, WritesBlocksWithCoverageAndMissingCount) {
    Level level(octaveInfo(6), 4);
    AgregRunFlag keepRunning{1};
    SeqFuncAgregBufferEx<OctaveResults, OctaveSeqInfo, Level> f(&level, &keepRunning);
    f.onStep(DateTimeSpan(1000));
    OctaveResults first = spectrum(60.0);
    first.octFreqInfo.nofOctaves = 2;
    EXPECT_TRUE(f(first, DateTimeSpan(1000), 0, fill_kind::record));
    EXPECT_TRUE(f(spectrum(70.0), DateTimeSpan(2000), 0, fill_kind::record));
    EXPECT_TRUE(f.onGap(DateTimeSpan(3000), DateTimeSpan(5000), DateTimeSpan(1000), 1));
    ASSERT_EQ(level.writes.size(), 1u);
    EXPECT_EQ(level.writes[0].length, DateTimeSpan(4000));
    EXPECT_FLOAT_EQ(level.writes[0].coverage, 0.5f);
    EXPECT_EQ(level.writes[0].count, 2u);
    EXPECT_EQ(level.writes[0].record.octaves[0].db100, 6740);
    ASSERT_TRUE(level.templateRecord);
    EXPECT_EQ(level.templateRecord->octFreqInfo.nofOctaves, 2);

    // The rest of the gap starts the next block; flush writes it.
    f.flush();
    ASSERT_EQ(level.writes.size(), 2u);
    EXPECT_EQ(level.writes[1].kind, fill_kind::noData);
    EXPECT_EQ(level.writes[1].length, DateTimeSpan(1000));

    // Only bit 0 of a period's flags counts a gap as missing.
    EXPECT_TRUE(f.onGap(DateTimeSpan(6000), DateTimeSpan(9000), DateTimeSpan(1000), 0x2));
    ASSERT_EQ(level.writes.size(), 3u);
    EXPECT_EQ(level.writes[2].count, 0u);

    keepRunning = 0;
    EXPECT_FALSE(f(spectrum(70.0), DateTimeSpan(10000), 0, fill_kind::record));
}

TEST(SeqFuncAgregBufferExTest, CombinedBlocksGoToACoarserLevelOrToTheCaller) {
    Level coarse(octaveInfo(6), 8);
    Level fine(octaveInfo(6), 4);
    BlockFunc<OctaveResults>& b = fine.aggregator.func();
    b(spectrum(60.0), DateTimeSpan(1000), 0x1);
    b(spectrum(60.0), DateTimeSpan(2000), 0);

    AgregRunFlag keepRunning{1};
    SeqAgregBufferFunc<OctaveResults, OctaveSeqInfo, Level> toLevel(&coarse, &keepRunning);
    toLevel.onStep(DateTimeSpan(8000));
    EXPECT_TRUE(toLevel(fine.aggregator));
    ASSERT_EQ(coarse.writes.size(), 1u);
    EXPECT_FLOAT_EQ(coarse.writes[0].coverage, 0.25f);
    EXPECT_EQ(coarse.writes[0].length, DateTimeSpan(8000));

    Recorder<OctaveResults> out;
    SeqAgregBufferFuncConv<OctaveResults, OctaveSeqInfo> toCaller(&out);
    toCaller.onStep(DateTimeSpan(8000));
    out.answer = false;
    EXPECT_FALSE(toCaller(fine.aggregator));
    ASSERT_EQ(out.blocks.size(), 1u);
    EXPECT_EQ(out.steps, (std::vector<DateTimeSpan>{DateTimeSpan(8000)}));
    EXPECT_EQ(out.blocks[0].tick, DateTimeSpan(2000));
    EXPECT_EQ(out.blocks[0].status, 0x1);
    EXPECT_EQ(out.blocks[0].kind, fill_kind::record);
}

}  // namespace

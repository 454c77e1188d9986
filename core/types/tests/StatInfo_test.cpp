#include <gtest/gtest.h>

#include "core/types/SoundIntensityInfo.hpp"
#include "core/types/StatInfo.hpp"
#include "core/types/StatResults.hpp"

namespace {

TEST(StatInfoTest, EqualOnlyWithTheSameNumbersInTheSameOrder) {
    const StatInfo a{{1, 10, 90}};
    EXPECT_EQ(a, (StatInfo{{1, 10, 90}}));
    EXPECT_NE(a, (StatInfo{{10, 1, 90}}));
    EXPECT_NE(a, (StatInfo{{1, 10}}));
    EXPECT_NE(a, StatInfo{});
}

TEST(StatInfoTest, StatResultsCopyTheirRows) {
    StatResults source;
    source.statInfo.statN = {5, 95};
    source.stats = {Db100(70.0), Db100(41.5)};
    StatResults copy(source);
    EXPECT_EQ(copy.statInfo, source.statInfo);
    EXPECT_EQ(copy.stats, source.stats);
}

TEST(StatInfoTest, SoundIntensitySettingsCompareAllFourMembers) {
    SoundIntensityInfo a;
    a.channelA = 1;
    a.channelB = 2;
    a.distance = 12;
    a.nofLines = 1600;
    SoundIntensityInfo b(a);
    EXPECT_EQ(a, b);
    for (std::int32_t SoundIntensityInfo::*m :
         {&SoundIntensityInfo::channelA, &SoundIntensityInfo::channelB, &SoundIntensityInfo::distance,
          &SoundIntensityInfo::nofLines}) {
        SoundIntensityInfo c(a);
        c.*m += 1;
        EXPECT_NE(a, c);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "core/types/RPMInfo.hpp"
#include "core/types/RT60Info.hpp"

namespace {

TEST(RT60InfoTest, DefaultsAreThoseOfANewMeasurement) {
    const RT60Info i;
    EXPECT_EQ(i.featuresMask, 0u);
    EXPECT_EQ(i.saveMode, 1);
    EXPECT_EQ(i.method, 1);
    EXPECT_EQ(i.spectrum, 2);
    EXPECT_FALSE(i.averaging);
    EXPECT_TRUE(i.t0Offsets.empty());
    EXPECT_TRUE(i.filesList.empty());

    const RPMInfo rpm;
    EXPECT_FALSE(rpm.rpmOn);
    EXPECT_EQ(rpm.rpmPulse, 1);
    EXPECT_FALSE(rpm.rpmBuffer);
}

TEST(RT60InfoTest, OldNoiseMarginInTenthsBecomesHundredths) {
    RT60Info i;
    i.setNoiseMarginFromDb10(Db10::fromRaw(35));
    EXPECT_EQ(i.noiseMargin.db100, 350);
    i.setNoiseMarginFromDb10(Db10::fromRaw(-300000000));
    EXPECT_EQ(i.noiseMargin.db100, INT32_MIN + 1);
}

TEST(RT60InfoTest, AssignmentCopiesMapsAndLists) {
    RT60Info source;
    source.t0Offsets[Frequency100(1000.0)] = DateTimeSpan(12);
    source.t0Offsets[Frequency100(125.0)] = DateTimeSpan(40);
    source.filesList = {L"a.wav", L"b.wav"};
    source.noiseMargin = Db100(5.0);
    RT60Info target;
    target.filesList = {L"old.wav"};
    target = source;
    EXPECT_EQ(target.t0Offsets, source.t0Offsets);
    EXPECT_EQ(target.t0Offsets.begin()->first, Frequency100(125.0));
    EXPECT_EQ(target.filesList, source.filesList);
    EXPECT_EQ(target.noiseMargin, source.noiseMargin);
}

}  // namespace

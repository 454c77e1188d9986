// Whole containers handed to the adder: each member goes to its operation, in halves that a refusal ends.

#include <gtest/gtest.h>

#include "core/results/ResultsAdder.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

SeqInfo at(std::int32_t seqType, std::int32_t chan, std::int32_t prof, const ComplexResultType& kind,
           bool single) {
    SeqInfo info;
    info.seqType = seqType;
    info.chan = chan;
    info.prof = prof;
    info.resultType = kind;
    info.simpleResult = single;
    return info;
}

// A measurement of one channel with one profile: a 1/1-octave result and the MIRE record in the channel's
// first half, a level history in its second; the profile's vibration meter record without its bit, and a
// statistics record.
struct WalkTest : ::testing::Test {
    WalkTest() {
        ChannelResults& channel = source.channelResults.emplace_back(0);
        *channel.getInfo() = at(1, 0, -1, ComplexResultType(78, 0, 0), true);
        ProfileResults& profile = channel.profileResults.emplace_back(1, 1);
        *profile.getInfo() = at(0, 0, 0, ComplexResultType(79, 0, 0), true);

        OctaveResults& octave = channel.octave1_1ResultsList.emplace_back();
        *octave.getInfo() = at(1, 0, -1, ComplexResultType(1, 4, 0), true);
        *channel.mireResults.getInfo() = at(1, 0, -1, ComplexResultType(83, 0, 0), true);
        channel.resultsMask.set(ChannelResults::mireBit);
        channel.loggerSequences.emplace_back(&axis, &access, at(1, 0, -1, ComplexResultType(2, 0, 0), false),
                                             nullptr);

        *profile.vlmResults.getInfo() = at(0, 0, 0, ComplexResultType(75, 0, 0), true);
        profile.vlmResults.vlmResultsMask = 0x1;
        StatResults& stat = profile.statResults.emplace_back();
        *stat.getInfo() = at(0, 0, 0, ComplexResultType(6, 0, 0), true);
    }
    ChannelResults& targetChannel() { return target.channelResults.front(); }

    SettingsInfo settings;
    SeqCommon axis;
    SequenceDataAccess access{0};
    Results source;
    Results target;
};

TEST_F(WalkTest, EveryMemberOnceAndAClearBitSkipsItsRecord) {
    ResultsAdder adder(target, nullptr, &settings, L"", ResultsAdder::documentMode);
    EXPECT_TRUE(adder.visit(source));
    ASSERT_EQ(target.channelResults.size(), 1u);
    EXPECT_EQ(targetChannel().octave1_1ResultsList.size(), 1u);
    EXPECT_EQ(targetChannel().loggerSequences.size(), 1u);
    EXPECT_TRUE(targetChannel().resultsMask.test(ChannelResults::mireBit));
    ProfileResults& profile = targetChannel().profileResults.front();
    EXPECT_EQ(profile.statResults.size(), 1u);
    EXPECT_FALSE(profile.resultsMask.test(ProfileResults::vlmBit));
    EXPECT_EQ(adder.addedInfos.size(), 4u);
    EXPECT_FALSE(adder.inResultsVisit);
}

// The same container again in mode 0: each half stops at its first plain member already present, so that
// the MIRE record behind the refused octave result is not visited; the second halves still run.
TEST_F(WalkTest, ARefusalEndsOnlyItsHalf) {
    ResultsAdder first(target, nullptr, &settings, L"", ResultsAdder::storeMode);
    ASSERT_TRUE(first.visit(source));
    targetChannel().resultsMask.reset(ChannelResults::mireBit);
    targetChannel().loggerSequences.clear();

    ResultsAdder second(target, nullptr, &settings, L"", ResultsAdder::storeMode);
    EXPECT_TRUE(second.visit(source));
    EXPECT_EQ(targetChannel().octave1_1ResultsList.size(), 1u);
    EXPECT_FALSE(targetChannel().resultsMask.test(ChannelResults::mireBit));
    EXPECT_EQ(targetChannel().loggerSequences.size(), 1u);
    EXPECT_EQ(second.addedInfos.size(), 1u);
}

// A channel or profile whose descriptor names no place walks nothing; an empty container adds nothing.
TEST_F(WalkTest, NothingIsWalkedWithoutAPlace) {
    ResultsAdder adder(target, nullptr, &settings, L"", ResultsAdder::documentMode);
    ChannelResults& channel = source.channelResults.front();
    channel.getInfo()->chan = -1;
    channel.getInfo()->prof = 0;
    EXPECT_TRUE(adder.visit(channel));
    EXPECT_TRUE(target.channelResults.empty());

    Results empty;
    EXPECT_TRUE(adder.visit(empty));
    EXPECT_TRUE(adder.addedInfos.empty());

    // A channel on its own walks its profiles; a profile on its own only itself.
    channel.getInfo()->chan = 0;
    channel.getInfo()->prof = -1;
    EXPECT_TRUE(adder.visit(channel));
    EXPECT_EQ(adder.addedInfos.size(), 4u);
    EXPECT_FALSE(adder.inChannelVisit);
    Results other;
    ResultsAdder profileAdder(other, nullptr, &settings, L"", ResultsAdder::documentMode);
    EXPECT_TRUE(profileAdder.visit(channel.profileResults.front()));
    EXPECT_EQ(profileAdder.addedInfos.size(), 1u);
    EXPECT_TRUE(other.channelResults.front().octave1_1ResultsList.empty());
}

}  // namespace

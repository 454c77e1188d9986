#include <gtest/gtest.h>

#include "core/types/SoundClassResults.hpp"
#include "core/types/SoundClassSeqInfo.hpp"

namespace {

TEST(SoundClassSeqInfoTest, BuildsAChannelLevelDescriptorWithItsMask) {
    SoundClassSeqInfo none;
    EXPECT_EQ(none.mask, 0u);
    EXPECT_EQ(none.seqType, SeqInfo().seqType);

    const auto* settings = reinterpret_cast<const SettingsInfo*>(&none);  // only pointed at
    SoundClassSeqInfo info(settings, 0x5);
    EXPECT_EQ(info.seqType, 5);
    EXPECT_EQ(info.resultType, ComplexResultType(282, 0, 0));
    EXPECT_EQ(info.settingsInfo, settings);
    EXPECT_EQ(info.channelInfo, nullptr);
    EXPECT_EQ(info.profileInfo, nullptr);
    EXPECT_EQ(info.chan, -1);
    EXPECT_EQ(info.prof, -1);
    EXPECT_FALSE(info.simpleResult);
    EXPECT_EQ(info.mask, 0x5u);

    SoundClassSeqInfo other(info);
    EXPECT_EQ(other.mask, 0x5u);
    EXPECT_TRUE(info.isCompatible(other, false));
    other.mask = 0x7;
    EXPECT_TRUE(static_cast<const SeqInfo&>(info) == other);  // the descriptor part alone agrees
    EXPECT_FALSE(info.isCompatible(other, true));
    EXPECT_FALSE(info.isCompatible(other, false));
}

TEST(SoundClassResultsTest, ConstructorsAndCopies) {
    SoundClassResults plain;
    EXPECT_EQ(plain.value, 0);
    EXPECT_EQ(plain.classInfo.class_index, 0);
    EXPECT_EQ(plain.classInfo.confidence, 1);
    EXPECT_EQ(plain.classInfo.score, 0.0f);
    EXPECT_FALSE(plain.hasSameInfo(plain));

    SoundClassSeqInfo info(nullptr, 0x3);
    SoundClassResults withInfo(info);
    EXPECT_TRUE(withInfo.isResultType(ComplexResultType(282, 0, 0)));
    EXPECT_EQ(withInfo.classInfo, ai_utils::sound_class_info{});

    SoundClassResults classified(ai_utils::sound_class_info{17, 3, 0.75f}, 7);
    EXPECT_EQ(classified.value, 7);
    SoundClassResults copy;
    copy = classified;
    EXPECT_EQ(copy.classInfo, (ai_utils::sound_class_info{17, 3, 0.75f}));
    EXPECT_EQ(copy.value, 7);
    EXPECT_EQ(copy.seqInfo, SeqInfo());
}

}  // namespace

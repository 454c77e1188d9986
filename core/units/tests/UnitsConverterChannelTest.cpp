// The unit rules read the mode of a sequence's channel: vibration channels get vibration units.

#include <gtest/gtest.h>

#include "core/types/ChannelInfo.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/units/CreateUnitsConverter.hpp"

namespace {

class UnitsConverterChannel : public ::testing::Test {
protected:
    void SetUp() override { vibrationChannel.mode = ChannelInfo::vibrationMode; }

    ChannelInfo acousticChannel{1};
    ChannelInfo vibrationChannel{2};
};

TEST_F(UnitsConverterChannel, ConverterServesVibrationOnVibrationChannels) {
    int setting = 1;
    EXPECT_EQ(UnitsConverter(&setting, ReferenceLevels(), vibrationChannel).getUnitText(),
              L"#frac{m}{s^{2}}");
    EXPECT_EQ(UnitsConverter(&setting, ReferenceLevels(), acousticChannel).getUnitText(), L"Pa");
    int quantity = 2;
    UnitsConverter c(&setting, &quantity, ReferenceLevels(), vibrationChannel);
    EXPECT_TRUE(c.isVibration());
    EXPECT_EQ(c.getUnitText(), L"m");
}

TEST_F(UnitsConverterChannel, UnitKindOfASequenceFollowsItsChannel) {
    SeqInfo intensity;
    intensity.resultType = ComplexResultType(4, 25);
    intensity.channelInfo = &acousticChannel;
    EXPECT_EQ(GetUnitsConverterType(intensity, UnitSetting::constant(0)), 9);

    SeqInfo level;
    level.resultType = ComplexResultType(4);
    level.channelInfo = &vibrationChannel;
    EXPECT_EQ(GetUnitsConverterType(level, UnitSetting::constant(3)), 12);
    EXPECT_EQ(GetUnitsConverterType(level, UnitSetting::constant(1)), 3);
    level.channelInfo = nullptr;
    EXPECT_EQ(GetUnitsConverterType(level, UnitSetting::constant(1)), 2);

    // A mode that is neither kind.
    ChannelInfo other(3);
    other.mode = 5;
    level.channelInfo = &other;
    EXPECT_EQ(GetUnitsConverterType(level, UnitSetting::constant(1)), 0);
    int setting = 1;
    EXPECT_FALSE(UnitsConverter(&setting, ReferenceLevels(), other).isVibration());
}

}  // namespace

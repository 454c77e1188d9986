#include "core/units/ChannelMode.hpp"

#include <gtest/gtest.h>

#include "core/types/SeqInfo.hpp"
#include "core/units/CreateUnitsConverter.hpp"

// The measurement model defines the channel record; this stand-in has the one member the unit rules
// read.
class ChannelInfo {
public:
    int mode = 1;
};

namespace {

class ChannelModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setChannelModeAccess([](const ChannelInfo& c) { return c.mode; });
        vibrationChannel.mode = 0;
    }
    void TearDown() override { setChannelModeAccess(nullptr); }

    ChannelInfo acousticChannel;
    ChannelInfo vibrationChannel;
};

TEST_F(ChannelModeTest, ConverterServesVibrationOnVibrationChannels) {
    int setting = 1;
    EXPECT_EQ(UnitsConverter(&setting, ReferenceLevels(), vibrationChannel).getUnitText(),
              L"#frac{m}{s^{2}}");
    EXPECT_EQ(UnitsConverter(&setting, ReferenceLevels(), acousticChannel).getUnitText(), L"Pa");
    int quantity = 2;
    UnitsConverter c(&setting, &quantity, ReferenceLevels(), vibrationChannel);
    EXPECT_TRUE(c.isVibration());
    EXPECT_EQ(c.getUnitText(), L"m");
}

TEST_F(ChannelModeTest, UnitKindOfASequenceFollowsItsChannel) {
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

    // Without a way to read the mode a channel counts as neither kind.
    setChannelModeAccess(nullptr);
    level.channelInfo = &vibrationChannel;
    EXPECT_EQ(GetUnitsConverterType(level, UnitSetting::constant(1)), 0);
    int setting = 1;
    EXPECT_FALSE(UnitsConverter(&setting, ReferenceLevels(), vibrationChannel).isVibration());
}

}  // namespace

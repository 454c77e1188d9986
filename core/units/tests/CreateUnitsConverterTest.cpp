#include "core/units/CreateUnitsConverter.hpp"

#include <gtest/gtest.h>

#include "core/types/ProfileInfo.hpp"

namespace {

// Under a linear unit setting the converter's unit tells which rule chose it.
TEST(CreateUnitsConverter, ConverterByResultKind) {
    struct Case {
        ComplexResultType kind;
        bool withProfile;
        bool vibration;
        const wchar_t* text;
    };
    const Case cases[] = {
        {ComplexResultType(38, 5), false, false, L"#frac{m}{s^{2}}"},  // any sub-type
        {ComplexResultType(40), false, false, L"#frac{m}{s^{2}}"},
        {ComplexResultType(40, 5), false, false, L"Pa"},  // only the plain kind
        {ComplexResultType(197, 3), false, false, L"#frac{m}{s^{1.75}}"},
        {ComplexResultType(195), true, true, L""},
        {ComplexResultType(24), true, false, L"%"},
        {ComplexResultType(181), true, false, L"%"},
        {ComplexResultType(26), true, false, L"Pa^{2}h"},
        {ComplexResultType(145), true, false, L""},
        {ComplexResultType(91), true, false, L"s"},
        {ComplexResultType(16449), true, false, L"PNdB"},
        {ComplexResultType(16450), true, false, L"TPNdB"},
        {ComplexResultType(16448), true, false, L"EPNdB"},
        {ComplexResultType(16451), true, false, L"dB"},
        {ComplexResultType(16449, 5), true, false, L"dB"},
        {ComplexResultType(73), true, true, L"#frac{m}{s^{1.5}}"},
        {ComplexResultType(4), false, false, L"Pa"},
        {ComplexResultType(4), false, true, L"#frac{m}{s^{2}}"},
        {ComplexResultType(232), true, true, L"dB"},  // always a level
        {ComplexResultType(4), true, false, L"Pa"},
        {ComplexResultType(4), true, true, L"#frac{m}{s}"},  // the profile's velocity filter
    };
    ProfileInfo velocityProfile;
    velocityProfile.filter = FilterType(0, true, 4);
    for (const Case& k : cases) {
        int setting = 1;
        const auto c = CreateUnitsConverter(k.kind, &setting, ReferenceLevels(),
                                            k.withProfile ? &velocityProfile : nullptr, k.vibration);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->getUnitText(), k.text) << k.kind.simple_type << "/" << k.kind.complex_type;
    }
}

TEST(CreateUnitsConverter, LevelOnlyKindIgnoresTheSetting) {
    ProfileInfo profile;
    int setting = 1;
    const auto c = CreateUnitsConverter(ComplexResultType(232), &setting, ReferenceLevels(), &profile, false);
    for (int s : {0, 1, 2, 4}) {
        setting = s;
        EXPECT_EQ(c->getUnitText(), L"dB");
        EXPECT_EQ(c->convert(77.7), 77.7);
    }
}

}  // namespace

namespace {

TEST(GetUnitsConverterType, UnitKindOfAResult) {
    ProfileInfo velocityProfile;
    velocityProfile.filter = FilterType(0, true, 8);  // a displacement weighting
    const std::optional<int> none;
    const std::optional<int> acoustic = 1;
    const std::optional<int> vibration = 0;
    struct Case {
        ComplexResultType kind;
        std::optional<int> channelMode;
        const ProfileInfo* profile;
        int quantity;
        int kindCode;
    };
    const Case cases[] = {
        {ComplexResultType(91), none, nullptr, 0, 14},
        {ComplexResultType(64, 5), none, nullptr, 0, 14},
        {ComplexResultType(128), acoustic, nullptr, 0, 10},
        {ComplexResultType(197), vibration, nullptr, 0, 12},
        {ComplexResultType(178), none, nullptr, 0, 13},
        {ComplexResultType(26), none, nullptr, 0, 16},
        {ComplexResultType(125), vibration, nullptr, 0, 1},
        {ComplexResultType(126), acoustic, nullptr, 0, 2},
        {ComplexResultType(138), acoustic, nullptr, 0, 0},
        {ComplexResultType(4, 1), acoustic, nullptr, 0, 15},
        {ComplexResultType(4, 30), vibration, nullptr, 0, 15},
        {ComplexResultType(181), none, nullptr, 0, 0},
        {ComplexResultType(184), none, nullptr, 0, 17},
        {ComplexResultType(16450), acoustic, nullptr, 0, 0},
        {ComplexResultType(72), none, nullptr, 0, 18},
        {ComplexResultType(73), none, nullptr, 0, 21},
        {ComplexResultType(212), none, nullptr, 0, 3},
        {ComplexResultType(4, 25), acoustic, nullptr, 0, 9},
        {ComplexResultType(81, 27), acoustic, nullptr, 0, 11},
        {ComplexResultType(4), acoustic, nullptr, 2, 1},
        {ComplexResultType(4), vibration, &velocityProfile, 1, 4},  // the profile's filter wins
        {ComplexResultType(4), vibration, nullptr, 1, 3},
        {ComplexResultType(4), vibration, nullptr, 3, 12},
        {ComplexResultType(4), vibration, nullptr, 9, 0},
        {ComplexResultType(4), 2, nullptr, 0, 0},
        {ComplexResultType(38, 5), none, nullptr, 2, 4},
        {ComplexResultType(38), none, nullptr, 3, 0},
        {ComplexResultType(69), none, nullptr, 0, 1},
        {ComplexResultType(4), none, nullptr, 0, 2},
        {ComplexResultType(16406), none, nullptr, 0, 2},
        {ComplexResultType(40), none, nullptr, 0, 2},
        {ComplexResultType(50, 5), none, nullptr, 1, 20},
        {ComplexResultType(50), none, nullptr, 0, 0},
        {ComplexResultType(216), none, nullptr, 0, 19},
        {ComplexResultType(58), none, nullptr, 0, 20},
        {ComplexResultType(51), none, nullptr, 0, 22},
        {ComplexResultType(227), none, nullptr, 0, 28},
        {ComplexResultType(227, 5), none, nullptr, 0, 0},
        {ComplexResultType(5), none, nullptr, 0, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GetUnitsConverterType(k.kind, k.channelMode, k.profile, UnitSetting::constant(k.quantity)),
                  k.kindCode)
            << k.kind.simple_type << "/" << k.kind.complex_type << " mode " << k.channelMode.value_or(-1)
            << " q " << k.quantity;
    }
}

}  // namespace

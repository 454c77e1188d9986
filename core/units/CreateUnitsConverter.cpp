#include "core/units/CreateUnitsConverter.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "core/base/AppSettings.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/units/UnitsConverterMSDV.hpp"
#include "core/units/UnitsConverterTransparent.hpp"

namespace {

bool in(int s, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), s) != set.end();
}

// Unit kind of a vibration quantity class: acceleration, velocity, displacement.
int vibrationKind(int quantity) {
    switch (quantity) {
        case 0:
            return 2;
        case 1:
            return 3;
        case 2:
            return 4;
        default:
            return 0;
    }
}

// Results aggregated as RMS values.
bool isRmsAggregated(int s) {
    return in(s,
              {4,   6,   11,  12,  13,  14,  21,  23,  32,  33,  38,    39,    46,    67,    84,   85,  90,
               92,  93,  94,  95,  96,  97,  159, 160, 161, 164, 192,   198,   217,   232,   235,  243, 244,
               245, 247, 248, 250, 269, 281, 285, 286, 287, 288, 16415, 16428, 16429, 16430, 16435}) ||
           (s >= 16405 && s <= 16408);
}

}  // namespace

std::unique_ptr<UnitsConverter> CreateUnitsConverter(const ComplexResultType& resultType,
                                                     UnitSetting unitTypeSetting,
                                                     const ReferenceLevels& refLevels,
                                                     const ProfileInfo* profile, bool vibration) {
    const int s = resultType.simple_type;
    const bool plain = resultType.complex_type == 0;

    if (in(s, {38, 39, 84, 85, 192, 243}) || (plain && in(s, {40, 32, 33, 161, 160, 159, 198}))) {
        return std::make_unique<UnitsConverter>(unitTypeSetting, refLevels,
                                                UnitsConverter::quantityAcceleration);
    }
    if (in(s, {30, 31, 41, 43, 47, 162, 163, 197, 199, 200, 201})) {
        return std::make_unique<UnitsConverter>(unitTypeSetting, refLevels, UnitsConverter::quantityDose);
    }
    if (in(s, {195, 196, 283, 289})) {
        return std::make_unique<UnitsConverterUnitless>();
    }
    if (plain && in(s, {24, 178, 25, 175, 28, 144, 181})) {
        return std::make_unique<UnitsConverterPerc>();
    }
    if (plain && in(s, {26, 27})) {
        return std::make_unique<UnitsConverterPa2h>();
    }
    if (plain && in(s, {29, 145, 132})) {
        return std::make_unique<UnitsConverterUnitless>();
    }
    if (plain && in(s, {91, 220, 221})) {
        return std::make_unique<UnitsConverterTime>();
    }
    if (s >= 16448 && s <= 16451) {
        if (plain && s == 16449) {
            return std::make_unique<UnitsConverterPNL>();
        }
        if (plain && s == 16450) {
            return std::make_unique<UnitsConverterPNLT>();
        }
        if (plain && s == 16448) {
            return std::make_unique<UnitsConverterEPNL>();
        }
        return std::make_unique<UnitsConverterTransparent>(UnitsConverter::unitDecibels, 0, false);
    }
    if (plain && s == 73) {
        return std::make_unique<UnitsConverterMSDV>(unitTypeSetting, refLevels);
    }
    if (!profile) {
        return std::make_unique<UnitsConverter>(unitTypeSetting, vibration, refLevels,
                                                UnitsConverter::quantityAcceleration);
    }
    if (plain && s == 232) {  // always a level
        return std::make_unique<UnitsConverter>(UnitSetting::constant(UnitsConverter::unitDecibels),
                                                refLevels, *profile, vibration);
    }
    return std::make_unique<UnitsConverter>(unitTypeSetting, refLevels, *profile, vibration);
}

int GetUnitsConverterType(const ComplexResultType& resultType, std::optional<int> channelMode,
                          const ProfileInfo* profile, UnitSetting quantitySetting) {
    const int s = resultType.simple_type;
    const int c = resultType.complex_type;
    const bool plain = c == 0;
    std::shared_ptr<const AppSettings> app;
    if (quantitySetting.readsApplication()) {
        app = appSettings();
    }
    const int q = quantitySetting.read(app.get());

    if ((plain && in(s, {91, 220, 221})) || in(s, {63, 64, 65, 66})) {
        return 14;
    }
    if (in(s, {48, 128, 129, 251, 252, 257})) {
        return 10;
    }
    if (in(s, {30, 31, 41, 43, 47, 162, 163, 197, 199, 200, 201})) {
        return 12;
    }
    if (in(s, {24, 25, 175, 178})) {
        return 13;
    }
    if (plain && in(s, {26, 27})) {
        return 16;
    }
    if (in(s, {124, 125})) {
        return 1;
    }
    if (in(s, {126, 127})) {
        return 2;
    }
    if (s >= 135 && s <= 142) {
        return 0;
    }
    if (c == 1 || in(c, {9, 12, 30, 35})) {
        return 15;
    }
    if (plain && in(s, {132, 145, 29, 144, 28})) {
        return 0;
    }
    if (in(s, {157, 158, 181, 183, 184, 185, 186, 188, 189, 190, 191})) {
        return plain && s == 181 ? 0 : 17;
    }
    if (s >= 16448 && s <= 16451) {
        return 0;
    }
    if (plain && s == 72) {
        return 18;
    }
    if (plain && s == 73) {
        return 21;
    }
    if (plain && s == 212) {
        return 3;
    }
    if (channelMode) {
        if (*channelMode == 1) {  // acoustic
            if (c == 25) {
                return 9;
            }
            return c == 27 && s == 81 ? 11 : 1;
        }
        if (*channelMode == 0) {  // vibration
            if (profile) {
                return vibrationKind(profile->filter.vibQuantity());
            }
            return q == 3 ? 12 : vibrationKind(q);
        }
        return 0;
    }
    if (in(s, {38, 39, 84, 85, 192, 243})) {
        return vibrationKind(q);
    }
    if (in(s, {69, 70})) {
        return 1;
    }
    if (isRmsAggregated(s) || (plain && s == 40)) {
        return 2;
    }
    if (s == 50) {
        return q == 1 ? 20 : 0;
    }
    if (plain) {
        switch (s) {
            case 216:
                return 19;
            case 54:
            case 56:
            case 58:
            case 59:
                return 20;
            case 51:
                return 22;
            case 52:
                return 23;
            case 53:
                return 24;
            case 223:
                return 25;
            case 226:
                return 26;
            case 224:
                return 27;
            case 227:
                return 28;
            default:
                break;
        }
    }
    return 0;
}

int GetUnitsConverterType(const SeqInfo& seqInfo, UnitSetting quantitySetting) {
    const std::optional<int> mode =
        seqInfo.channelInfo ? std::optional<int>(seqInfo.channelInfo->mode) : std::nullopt;
    return GetUnitsConverterType(seqInfo.resultType, mode, seqInfo.profileInfo, quantitySetting);
}

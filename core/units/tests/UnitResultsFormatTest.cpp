#include "core/units/UnitResultsFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/units/CreateUnitsConverter.hpp"
#include "core/units/ProfileResultsFormat.hpp"

namespace {

using F = UnitResultsFormat;

// The result kind of a stored value (and whether its channel is a vibration channel) decides the
// converter and so the display unit.
struct Kind {
    ComplexResultType::SimpleType simple;
    bool vibration;
};

std::unique_ptr<UnitsConverter> converterFor(Kind kind, const int* unitType) {
    // Sound 0 dB = 20 uPa; vibration 0 dB = 1e-6 m/s2.
    return CreateUnitsConverter(ComplexResultType(kind.simple), UnitSetting(unitType), ReferenceLevels(),
                                nullptr, kind.vibration);
}

// The user's settings of one golden row.
struct User {
    int unitType;
    int fmt;
    int precision;
    int separator;
    int dbResolution;
};

FormattingOptions optionsOf(const User& u) {
    FormattingOptions s;
    s.fmt = u.fmt;
    s.precision = u.precision;
    s.dbResolution = u.dbResolution;
    s.setDecimalSeparator(u.separator);
    return s;
}

using Op = std::function<std::wstring(UnitResultsFormat&, double)>;

const Op inUnit100 = [](F& f, double v) { return f.formatInUnit(Hundredths::fromRaw(std::lround(v * 100))); };
const Op inUnit10 = [](F& f, double v) { return f.formatInUnit(Tenths::fromRaw(std::lround(v * 10))); };
const Op inUnitInt = [](F& f, double v) { return f.formatInUnit(static_cast<std::int32_t>(v)); };
const Op inUnitDouble = [](F& f, double v) { return f.formatInUnit(v); };
const Op value = [](F& f, double v) { return f.formatValue(v); };
const Op valuePrefixed = [](F& f, double v) { return f.formatValuePrefixed(v); };
const Op inUnitPrefixed100 = [](F& f, double v) {
    return f.formatInUnitPrefixed(Hundredths::fromRaw(std::lround(v * 100)));
};
const Op plain100 = [](F& f, double v) { return f.formatPlain(Hundredths::fromRaw(std::lround(v * 100))); };
const Op percent10 = [](F& f, double v) { return f.formatPercent(Tenths::fromRaw(std::lround(v * 10))); };

struct GoldenRow {
    const char* name;
    Kind kind;
    double stored;
    User user;
    int flags;
    const Op* op;
    const wchar_t* expected;
};

constexpr int dB = 0, linear = 1, nonMetric = 2;
constexpr int point = FormattingOptions::pointSeparator, comma = FormattingOptions::commaSeparator;
constexpr Kind sound{1, false};          // a sound level
constexpr Kind acc{38, true};            // an acceleration level
constexpr Kind dose{30, true};           // a vibration dose value
constexpr Kind percent{24, false};       // a noise dose in percent
constexpr Kind perceived{16449, false};  // a perceived noise level
constexpr int unit = F::showUnit;

// Result kind, stored value, the user's unit / notation / precision / decimal point / level resolution and
// the format's flags -> display text. 94 dB re 20 uPa is 1.0023 Pa; 120 dB re 1e-6 m/s2 is 1 m/s2.
const GoldenRow golden[] = {
    // Levels: the level resolution decides the decimals whatever the flags say.
    {"level, resolution 0", sound, 94.37, {dB, 0, 3, point, 0}, unit, &inUnit100, L"94.4 dB"},
    {"level, resolution 1", sound, 94.37, {dB, 0, 3, point, 1}, unit, &inUnit100, L"94.37 dB"},
    {"level, resolution 2", sound, 94.37, {dB, 0, 3, point, 2}, unit, &inUnit100, L"94 dB"},
    {"level, resolution over flags",
     sound,
     94.37,
     {dB, 0, 3, point, 1},
     unit | 0x008 | 0x040 | 0x080,
     &inUnit100,
     L"94.37 dB"},
    {"level, comma", sound, 94.37, {dB, 0, 3, comma, 1}, unit, &inUnit100, L"94,37 dB"},
    {"level, no unit", sound, 94.37, {dB, 0, 3, point, 0}, 0, &inUnit100, L"94.4"},
    {"level, tenths", sound, 94.3, {dB, 0, 3, point, 1}, unit, &inUnit10, L"94.30 dB"},
    {"level, value", sound, 94.37, {dB, 0, 3, point, 0}, unit, &value, L"94.4 dB"},
    // A level resolution out of range leaves the flags' choice.
    {"level, flag 2 decimals", sound, 94.371, {dB, 0, 3, point, 9}, unit | 0x040, &inUnitDouble, L"94.37 dB"},
    {"level, flag 1 decimal", sound, 94.37, {dB, 0, 3, point, 9}, unit | 0x080, &inUnit100, L"94.4 dB"},
    {"level, flag 0x040 before 0x080",
     sound,
     94.371,
     {dB, 0, 3, point, 9},
     unit | 0x040 | 0x080,
     &inUnitDouble,
     L"94.37 dB"},
    // Fixed notation without flags: no override, the operation's own decimals.
    {"level, default decimals", sound, 94.37, {dB, 0, 3, point, 9}, unit | 0x008, &inUnit100, L"94.37 dB"},
    {"level, default integer", sound, 94, {dB, 0, 3, point, 9}, unit, &inUnitInt, L"94 dB"},
    {"level, user precision", sound, 94.37, {dB, 0, 3, point, 9}, unit, &value, L"94.370 dB"},
    // Scientific settings: levels keep fixed notation with the user's precision.
    {"level, scientific", sound, 94.37, {dB, 1, 3, point, 9}, unit, &inUnit100, L"94.370 dB"},
    {"level, scientific value", sound, 94.37, {dB, 1, 3, point, 9}, unit, &value, L"9.437e+01 dB"},
    // Linear units: converted, the user's precision, raised to the first significant digit.
    {"pascal", sound, 94.0, {linear, 0, 3, point, 0}, unit, &inUnit100, L"1.002 Pa"},
    {"pascal, comma", sound, 94.0, {linear, 0, 3, comma, 0}, unit, &inUnit100, L"1,002 Pa"},
    {"pascal, non-metric", sound, 94.0, {nonMetric, 0, 3, point, 0}, unit, &inUnit100, L"1.002 Pa"},
    {"pascal, small", sound, 30.0, {linear, 0, 3, point, 0}, unit, &inUnit100, L"0.0006 Pa"},
    {"pascal, automatic", sound, 30.0, {linear, 0, 3, point, 0}, unit | 0x010, &inUnit100, L"0.0006324 Pa"},
    {"pascal, 0 decimals", sound, 94.0, {linear, 0, 3, point, 0}, unit | 0x004, &inUnit100, L"1 Pa"},
    {"pascal, 0 decimals, small",
     sound,
     30.0,
     {linear, 0, 3, point, 0},
     unit | 0x004,
     &inUnit100,
     L"0.0006 Pa"},
    {"pascal, level flags ignored",
     sound,
     94.0,
     {linear, 0, 3, point, 1},
     unit | 0x008 | 0x040,
     &inUnit100,
     L"1.002 Pa"},
    {"pascal, scientific", sound, 94.0, {linear, 1, 2, point, 0}, unit, &inUnit100, L"1.00e+00 Pa"},
    {"pascal, scientific, flags ignored",
     sound,
     94.0,
     {linear, 1, 2, point, 0},
     unit | 0x004 | 0x010,
     &inUnit100,
     L"1.00e+00 Pa"},
    {"no conversion", sound, 94.0, {linear, 0, 3, point, 0}, unit | 0x020, &inUnit100, L"94.000 Pa"},
    // Vibration units in label markup or plain text.
    {"acceleration", acc, 120.0, {linear, 0, 3, point, 0}, unit, &inUnit100, L"1.000 #frac{m}{s^{2}}"},
    {"acceleration, plain", acc, 120.0, {linear, 0, 3, point, 0}, unit | 0x002, &inUnit100, L"1.000 m/s^2"},
    {"acceleration, non-metric", acc, 120.0, {nonMetric, 0, 3, point, 0}, unit, &inUnit100, L"0.102 g"},
    {"dose, non-metric stays metric",
     dose,
     120.0,
     {nonMetric, 0, 2, point, 0},
     unit,
     &inUnit100,
     L"1.00 #frac{m}{s^{1.75}}"},
    // Kinds with a unit of their own, whatever the user's unit.
    {"percent kind", percent, 12.3, {dB, 0, 3, point, 0}, unit, &inUnit10, L"12.300 %"},
    {"perceived noise", perceived, 94.37, {linear, 0, 3, point, 1}, unit, &inUnit100, L"94.37 PNdB"},
    // Prefixes follow the value's order of magnitude in linear units only.
    {"prefixed", sound, 94.0, {linear, 0, 3, point, 0}, unit | 0x100, &inUnitPrefixed100, L"1 Pa"},
    {"prefixed, milli", sound, 46.445, {linear, 0, 3, point, 0}, unit, &valuePrefixed, L"4.200 mPa"},
    {"prefixed, prefix decimals",
     sound,
     46.445,
     {linear, 0, 3, point, 0},
     unit | 0x100,
     &valuePrefixed,
     L"4 mPa"},
    {"prefixed, prefix decimals, scientific",
     sound,
     46.445,
     {linear, 1, 3, point, 0},
     unit | 0x100,
     &valuePrefixed,
     L"4.2e+00 mPa"},
    {"prefixed, micro in fraction",
     acc,
     12.4650,
     {linear, 0, 1, point, 0},
     unit,
     &valuePrefixed,
     L"4.2 #frac{#mum}{s^{2}}"},
    {"prefixed, micro plain",
     acc,
     12.4650,
     {linear, 0, 1, point, 0},
     unit | 0x002,
     &valuePrefixed,
     L"4.2 um/s^2"},
    {"prefixed, level", sound, 46.445, {dB, 0, 3, point, 0}, unit, &valuePrefixed, L"46.4 dB"},
    // Typed values are written as given, in any unit.
    {"typed, unconverted", sound, 94.0, {linear, 0, 3, comma, 0}, unit, &plain100, L"94,00"},
    {"typed, percent", sound, 12.3, {linear, 0, 3, point, 0}, unit, &percent10, L"12.3 %"},
    {"typed, percent, no unit", sound, 12.3, {linear, 0, 3, point, 0}, 0, &percent10, L"12.3"},
};

TEST(UnitResultsFormat, GoldenTexts) {
    for (const GoldenRow& row : golden) {
        int unitType = row.user.unitType;
        const auto converter = converterFor(row.kind, &unitType);
        UnitResultsFormat format(converter.get(), row.flags, optionsOf(row.user));
        EXPECT_EQ((*row.op)(format, row.stored), row.expected) << row.name;
    }
}

class UnitFormatFixture : public ::testing::Test {
protected:
    int unitType = linear;
    FormattingOptions user = optionsOf({linear, 0, 4, point, 0});
    std::unique_ptr<UnitsConverter> converter = converterFor(sound, &unitType);
    // Values as given, so that the prefix choice is plain to see.
    UnitResultsFormat format{converter.get(), F::showUnit | F::noUnitConversion, user};
};

TEST_F(UnitFormatFixture, FollowsUnitSettingWithoutNotice) {
    EXPECT_EQ(format.formatInUnit(94.0), L"94.0000 Pa");
    unitType = dB;
    EXPECT_EQ(format.formatInUnit(94.0), L"94.0 dB");
    EXPECT_EQ(format.getUnitLabel(), L"dB");
}

TEST_F(UnitFormatFixture, FollowsNumberSettingsOfTheSource) {
    auto current = std::make_shared<const FormattingOptions>(optionsOf({dB, 0, 3, point, 0}));
    UnitResultsFormat live(converter.get(), F::showUnit, [&current] { return current; });
    unitType = dB;
    EXPECT_EQ(live.formatInUnit(Hundredths::fromRaw(9437)), L"94.4 dB");
    current = std::make_shared<const FormattingOptions>(optionsOf({dB, 0, 3, comma, 1}));
    EXPECT_EQ(live.formatInUnit(Hundredths::fromRaw(9437)), L"94,37 dB");
}

TEST_F(UnitFormatFixture, AutomaticImposedAndDroppedPrefix) {
    EXPECT_EQ(format.formatValuePrefixed(0.0042), L"4.2000 mPa");
    EXPECT_EQ(format.getPrefix().str, L"m");
    EXPECT_EQ(format.getUnitText(format.getPrefix()), L"mPa");

    format.setPrefix(true, PrefixInfo::fromType(PrefixInfo::noPrefix));
    EXPECT_EQ(format.formatValuePrefixed(0.0042), L"0.0042 Pa");

    format.setPrefix(true, PrefixInfo::fromType(3));
    EXPECT_EQ(format.formatValuePrefixed(4200.0), L"4.2000 kPa");
    EXPECT_DOUBLE_EQ(format.displayValue(4200.0), 4.2);

    // Levels take no prefix ...
    unitType = dB;
    EXPECT_EQ(format.formatValuePrefixed(42.0), L"42.0 dB");
    EXPECT_EQ(format.getPrefix().type, PrefixInfo::noPrefix);
    EXPECT_EQ(format.getUnitText(PrefixInfo::fromType(3)), L"dB");
    EXPECT_EQ(format.prefixFor(std::vector<double>{0.002}).type, PrefixInfo::noPrefix);
    // ... and the imposed prefix comes back with a linear unit.
    unitType = linear;
    EXPECT_EQ(format.formatValuePrefixed(4200.0), L"4.2000 kPa");
}

TEST_F(UnitFormatFixture, SharedPrefixDecidesPrefixDecimals) {
    UnitResultsFormat prefixed(converter.get(), F::showUnit | F::noUnitConversion | F::decimalsFromPrefix,
                               user);
    const PrefixInfo none = PrefixInfo::fromType(PrefixInfo::noPrefix);
    const PrefixInfo milli = PrefixInfo::fromType(5);
    prefixed.setSharedPrefix(&none);
    EXPECT_EQ(prefixed.formatValuePrefixed(0.0042), L"0.0042 Pa");
    prefixed.setSharedPrefix(&milli);
    EXPECT_EQ(prefixed.formatValuePrefixed(0.0042), L"4 mPa");
}

TEST_F(UnitFormatFixture, LevelSuffixOnlyOnLevels) {
    UnitResultsFormat suffixed(converter.get(), F::showUnit | F::levelUnitSuffix, user);
    suffixed.setUnitSuffix(L"(A)");
    EXPECT_EQ(suffixed.unitLabelText(), L"Pa");
    unitType = dB;
    EXPECT_EQ(suffixed.formatInUnit(Hundredths::fromRaw(9437)), L"94.4 dB(A)");
    EXPECT_EQ(suffixed.formatValue(94.37), L"94.4 dB");  // the own unit label has no suffix
}

TEST_F(UnitFormatFixture, PlotHooksOfTheUnitFormat) {
    ProfileResultsFormat profile(converter.get(), F::showUnit, user);
    EXPECT_EQ(profile.formatXValue(12), L"12");
    EXPECT_EQ(profile.formatYValue(94.0), L"1.0023 Pa");
    EXPECT_EQ(profile.formatZValue(94.0), L"1.0023 Pa");
    EXPECT_EQ(profile.formatAbscissa(3, 0, 0), L"");
    EXPECT_EQ(profile.formatAbscissaTimeAlt(1.5, 0, 0.0), L"");
    EXPECT_EQ(profile.abscissaLabel(), L"");
    EXPECT_EQ(profile.getUnitsConverter(), converter.get());
}

TEST(UnitResultsFormat, RefusesMissingConverter) {
    EXPECT_THROW(UnitResultsFormat(nullptr, 0, FormattingOptions()), std::invalid_argument);
}

}  // namespace

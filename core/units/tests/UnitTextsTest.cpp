#include "core/units/LabelMarkup.hpp"
#include "core/units/UnitTexts.hpp"

#include <gtest/gtest.h>

namespace {

TEST(UnitTexts, DisplacementAndDistanceAreDistinctTexts) {
    EXPECT_EQ(UnitTexts::dilMetric(), L"m");
    EXPECT_EQ(UnitTexts::distance(), L"m");
    EXPECT_NE(&UnitTexts::dilMetric(), &UnitTexts::distance());
    EXPECT_EQ(&UnitTexts::dB(), &UnitTexts::dB());
}

TEST(UnitTexts, MeteoUnitsByQuantityBit) {
    const std::pair<int, const wchar_t*> cases[] = {
        {0x1, L"#degC"},
        {0x2, L"hPa"},
        {0x4, L"%"},
        {0x8, L"#frac{m}{s}"},
        {0x10, L"#deg"},
        {0x20, L"#frac{m}{s}"},
        {0x80, L"%"},
        {0x100, L"#frac{m}{s}"},
        {0x200, L"#frac{m}{s}"},
        {0x1000, L"#frac{mm}{h}"},
        {0x2000, L"mm"},
        {0x4000, L"s"},
        {0x8000, L"#frac{1}{cm^{2}h}"},
        {0x10000, L"#frac{1}{cm^{2}}"},
        {0x20000, L"s"},
        {0, L""},
        {0x40, L""},
        {0x3, L""},
        {-1, L""},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(UnitTexts::meteo(code), text) << code;
    }
}

TEST(LabelMarkup, PlainTextOfUnitTexts) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"dB", L"dB"},
        {L"#frac{m}{s^{2}}", L"m/s^2"},
        {L"#frac{m}{s}", L"m/s"},
        {L"(#frac{m}{s^{1.75}})^{2}", L"(m/s^1.75)^2"},
        {L"#frac{W}{m^{2}}", L"W/m^2"},
        {L"V/#frac{m}{s^{2}}", L"V/m/s^2"},
        {L"Pa^{2}h", L"Pa^2h"},
        {L"Pa^2", L"Pa^2"},
        {L"#mu", L"u"},
        {L"#mum", L"um"},
        {L"#degC", L"\u00B0C"},
        {L"#deg", L"\u00B0"},
        {L"#frac{1}{cm^{2}h}", L"1/cm^2h"},
        {L"#frac{m^{2}}{s}", L"m^2/s"},
        {L"#frac{#mu}{s}", L"u/s"},
        {L"L_{EX,8h}", L"LEX,8h"},
        {L"#averT_{m}", L"Tm"},
        {L"#alpha", L""},
        {L"#alphabet", L"bet"},
        {L"##5", L"#5"},
        {L"#foo bar", L"foo bar"},
        {L" [#frac{km}{h}]", L" [km/h]"},
        {L"", L""},
    };
    for (const auto& [markup, plain] : cases) {
        EXPECT_EQ(LabelMarkup::plainText(markup), plain) << std::wstring(markup).size();
    }
}

TEST(LabelMarkup, HasMarkup) {
    EXPECT_TRUE(LabelMarkup::hasMarkup(L"#mu"));
    EXPECT_TRUE(LabelMarkup::hasMarkup(L"L_{EX,8h}"));
    EXPECT_TRUE(LabelMarkup::hasMarkup(L"Pa^{2}h"));
    EXPECT_FALSE(LabelMarkup::hasMarkup(L"Pa^2"));
    EXPECT_FALSE(LabelMarkup::hasMarkup(L"km/h"));
    EXPECT_FALSE(LabelMarkup::hasMarkup(L""));
}

}  // namespace

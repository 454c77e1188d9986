#include "core/base/TextConv.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "core/base/FixedPoint.hpp"

namespace {

TEST(TextConvTest, NarrowConversionsKeepEveryCharacterTheyCanHold) {
    EXPECT_EQ(AnsiToWide(""), L"");
    EXPECT_EQ(WideToAnsi(L""), "");
    // Windows-1252: 0x80 is the euro sign, 0xE9 e-acute; a NUL inside the text is kept.
    const std::string ansi("a\x80\0\xE9", 4);
    EXPECT_EQ(AnsiToWide(ansi), std::wstring(L"a\u20AC\0\u00E9", 4));
    EXPECT_EQ(WideToAnsi(std::wstring(L"a\u20AC\0\u00E9", 4)), ansi);
    EXPECT_EQ(WideToAnsi(L"\u0141"), "?");  // not in the code page

    const std::wstring wide = L"\u0141\u00F3d\u017A \U0001F600";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(wide)), wide);
    EXPECT_EQ(WideToUtf8(L"\u00E9"), "\xC3\xA9");
}

TEST(TextConvTest, CaseMappingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(ToLower(L"AbC-\u00C9\u0141"), L"abc-\u00C9\u0141");
    EXPECT_EQ(ToUpper(L"aBc-\u00E9"), L"ABC-\u00E9");
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(TextConvTest, CompareNatural) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    };
    const Case cases[] = {
        {L"file9", L"file10", -1}, {L"file10", L"file9", 1}, {L"a 1", L"a1", 0},
        {L"1.05", L"1.5", -1},     {L"x007", L"x7", -1},     {L"same", L"same", 0},
        {L"abc", L"abd", -1},      {L"B", L"a", -1},         {L"", L"", 0},
        {L"ab", L"abc", -1},       {L"x12y", L"x12z", -1},   {L"x123", L"x99", 1},
        {L"\u00A0a", L"a", 0},     {L"v2.10", L"v2.9", 1},   {L"\u00E9", L"z", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareNatural(c.a, c.b), c.expected) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(sign(CompareNatural(c.b, c.a)), -c.expected)
            << "reversed: '" << c.a << "' vs '" << c.b << "'";
    }
    std::vector<std::wstring> names = {L"f10.trn", L"f2.trn", L"f1.trn", L"f100.trn", L"f20.trn"};
    std::sort(names.begin(), names.end(),
              [](const auto& x, const auto& y) { return CompareNatural(x, y) < 0; });
    EXPECT_EQ(names, (std::vector<std::wstring>{L"f1.trn", L"f2.trn", L"f10.trn", L"f20.trn", L"f100.trn"}));
}

TEST(TextConvTest, MatchWildcard) {
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
        bool matches;
    };
    const Case cases[] = {
        {L"report.txt", L"*.txt", true},
        {L"report.txt", L"r?port*", true},
        {L"", L"", true},
        {L"", L"*", true},
        {L"", L"?", false},
        {L"abc", L"ab", false},
        {L"ab", L"abc", false},
        {L"aXbXc", L"a*b*c", true},
        {L"abcb", L"*b", true},
        {L"abc", L"*b", false},
        {L"Report.TXT", L"*.txt", false},
        {L"a.b.c", L"*.*.c", true},
        {L"abc", L"a**c", true},
        {L"abc", L"???", true},
        {L"abcd", L"???", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.matches)
            << "'" << c.text << "' with '" << c.pattern << "'";
}

TEST(TextConvTest, HexDumpKeepsLowBytesAndBreaksLines) {
    EXPECT_EQ(TextToHex(L"AB", 0, false), L"4142");
    EXPECT_EQ(TextToHex(L"AB", 0, true), L"41 42 ");
    EXPECT_EQ(TextToHex(L"\u0141", 0, false), L"41");
    // The first line carries one pair more than the line length (the break follows index 16, 32 ...).
    const std::wstring dump = TextToHex(std::wstring(34, L'\x0F'), 16, true);
    std::wstring firstLine;
    for (int k = 0; k < 16; ++k)
        firstLine += L"0F ";
    firstLine += L"0F\n";
    EXPECT_EQ(dump.substr(0, firstLine.size()), firstLine);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), L'\n'), 2);
    EXPECT_EQ(dump.back(), L' ');
}

TEST(TextConvTest, HexToTextDecodesPairs) {
    EXPECT_EQ(HexToText(L"4a 6B"), L"Jk");
    EXPECT_EQ(HexToText(L"414"), L"A");
    EXPECT_EQ(HexToText(L"41\n\t42"), L"AB");
    EXPECT_EQ(HexToText(L"41-42"), L"AB");  // stray characters are ignored
    EXPECT_EQ(HexToText(L"X000141x01F600"), L"\u0141\U0001F600");
    EXPECT_EQ(HexToText(L"X7FFFFF"), L"\uFFFD");  // beyond Unicode
    EXPECT_EQ(HexToText(L"41X0001"), L"A");       // an escape cut short is dropped
}

TEST(TextConvTest, HexTextRoundTripsThroughAStream) {
    const std::wstring texts[] = {L"",
                                  L"Meter #1 (Hall)",
                                  L"caf\u00E9 \u00FF",
                                  L"\u0141\u00F3d\u017A",
                                  L"\u65E5\u672C \U0001F600_x",
                                  std::wstring(L"a\0b", 3)};
    for (const auto& text : texts) {
        std::wstringstream s;
        ASSERT_TRUE(WriteHexText(s, text));
        s << L" tail";
        std::wstring back = L"unchanged";
        ASSERT_TRUE(ReadHexText(s, back)) << s.str();
        EXPECT_EQ(back, text) << s.str();
        std::wstring rest;
        s >> rest;
        EXPECT_EQ(rest, L"tail");
    }
    // Latin-1 texts keep the stored form older keys hold.
    std::wostringstream latin;
    WriteHexText(latin, L"A\u00E9");
    EXPECT_EQ(latin.str(), L"_41E9_");
    std::wostringstream wide;
    WriteHexText(wide, L"\u0141");
    EXPECT_EQ(wide.str(), L"_X000141_");
}

TEST(TextConvTest, ReadHexTextRejectsIncompleteForms) {
    struct Case {
        const wchar_t* stream;
        bool ok;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"  _4142_", true, L"AB"},
        {L"4142_", false, L"unchanged"},
        {L"_4142", false, L"unchanged"},
        {L"", false, L"unchanged"},
        {L"__", true, L""},
    };
    for (const auto& c : cases) {
        std::wistringstream s(c.stream);
        std::wstring text = L"unchanged";
        EXPECT_EQ(ReadHexText(s, text), c.ok) << c.stream;
        EXPECT_EQ(text, c.text) << c.stream;
    }
    std::wostringstream failed;
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(WriteHexText(failed, L"x"));
}

TEST(TextConvTest, FormatByteSize) {
    struct Case {
        std::int64_t size;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, L"0 B"},
        {1023, L"1023 B"},
        {1024, L"1.00 KiB"},
        {1536, L"1.50 KiB"},
        {1048575, L"1024.00 KiB"},
        {1048576, L"1.00 MiB"},
        {1073741824, L"1.00 GiB"},
        {std::int64_t(5) << 40, L"5120.00 GiB"},
        {-5, L"-5 B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.size), c.text) << c.size;
}

TEST(TextConvTest, NumbersAndBits) {
    EXPECT_DOUBLE_EQ(PowerRatioToDb(100.0), 20.0);
    EXPECT_EQ(PowerRatioToDb(0.0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(PowerRatioToDb(-1.0)));

    EXPECT_EQ(CountSetBits(0), 0);
    EXPECT_EQ(CountSetBits(0xFFFFFFFFu), 32);
    EXPECT_EQ(CountSetBits(0x80000101u), 3);
    EXPECT_EQ(LowestSetBit(0), -1);
    EXPECT_EQ(LowestSetBit(1), 0);
    EXPECT_EQ(LowestSetBit(0x80000000u), 31);
    EXPECT_EQ(LowestSetBit(0x00F0u), 4);

    std::vector<double> out = {9.0, 9.0, 9.0};
    EXPECT_EQ(LevelsToDoubles({Db100::fromRaw(9437), Db100::fromRaw(-50)}, out), 2u);
    EXPECT_EQ(out, (std::vector<double>{94.37, -0.5}));
}

// Fixed-width fields: blanks and NULs go at both ends, those inside stay.
TEST(TextConvTest, FieldsTrimmedOfBlanksAndNuls) {
    using namespace std::string_literals;
    const std::pair<std::wstring, std::wstring> rows[] = {
        {L"\0 AB \t\0"s, L"AB"}, {L"A\0B\0\0"s, L"A\0B"s}, {L" \0 "s, L""}, {L"", L""}};
    for (const auto& [in, out] : rows)
        EXPECT_EQ(TrimBlanksAndNuls(in), out);
    EXPECT_EQ(AnsiFieldToWide(std::string("Hall A \0", 8)), L"Hall A");
}

}  // namespace

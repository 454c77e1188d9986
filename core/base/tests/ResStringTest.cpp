#include "core/base/ResString.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/DiagnosticLog.hpp"

namespace {

struct PlaceholderCase {
    std::wstring format;
    std::vector<std::wstring> args;
    std::wstring expected;
};

TEST(FormatPlaceholders, ReplacesEachPercentAndTheOneCharacterAfterIt) {
    const PlaceholderCase cases[] = {
        {L"%1 of %2", {L"3", L"7"}, L"3 of 7"},
        {L"%2, %1", {L"a", L"b"}, L"b, a"},
        {L"%1%1", {L"x"}, L"xx"},
        {L"(%3)", {L"a", L"b"}, L"()"},
        {L"75%", {}, L"75"},
        {L"50%%", {}, L"50"},
        {L"5% off", {}, L"5off"},
        {L"%0x", {L"a"}, L"x"},
        {L"%10", {L"x"}, L"x0"},
        {L"%:", {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"}, L"j"},  // ':' is '0' + 10
        {L"%9", {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"nine"}, L"nine"},
        {L"%1", {L"%1"}, L"%1"},  // an argument is not expanded again
        {L"", {L"a"}, L""},
        {L"no marks", {L"a"}, L"no marks"},
        {L"%\u0131", {L"a"}, L""},  // a wide character far above the digits is no argument number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPlaceholders(c.format, c.args), c.expected) << c.format;
    }
}

TEST(FormatArgs, FillsATextByNumber) {
    EXPECT_EQ(FormatArgs(1020, L"2250"),
              L"The instrument TREL 2250 is not supported by this version of Veltramond.");
    EXPECT_EQ(FormatArgs(1206, L"0x1A", L"4", L"8"),
              L"Header with ID 0x1A is too short (length = 4, expected length >= 8)");
    EXPECT_EQ(FormatArgs(L"%2-%1", L"a", L"b"), L"b-a");
    EXPECT_EQ(FormatArgs(L"[%1]", std::wstring(L"w")), L"[w]");
    EXPECT_EQ(FormatArgs(1125, std::vector<std::wstring>{L"boom"}), L"Unhandled exception!\nboom");
}

TEST(LoadResString, BuiltInTextsKeepTheirEscapes) {
    EXPECT_EQ(LoadResString(3716), L"ver.");
    EXPECT_EQ(LoadResString(1000),
              L"Communication failure.\nThe instrument didn't respond within specified timeout.");
    EXPECT_EQ(LoadResString(3841), L"Invalid 'fmt' chunk.");
}

class ResourceTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = setDiagnosticSink([this](std::wstring_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        setResourceTable(nullptr);
        setDiagnosticSink(previous);
    }
    DiagnosticSink previous;
    std::vector<std::wstring> logged;
};

TEST_F(ResourceTableTest, MissingNumberShowsAStandInAndIsLoggedOnce) {
    EXPECT_EQ(LoadResString(4000000001u), L"#4000000001");
    EXPECT_EQ(LoadResString(4000000001u), L"#4000000001");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(L"4000000001"), std::wstring::npos);
}

TEST_F(ResourceTableTest, LanguageTableReplacesEnglishWithoutFallingBack) {
    setResourceTable(parseResourceTable("3716\tVer.\n1020\tTREL %1 wird nicht unterst\xC3\xBCtzt.\n"));
    EXPECT_EQ(LoadResString(3716), L"Ver.");
    EXPECT_EQ(FormatArgs(1020, L"2250"), L"TREL 2250 wird nicht unterst\u00FCtzt.");
    EXPECT_EQ(LoadResString(1000), L"#1000");  // English only: no fallback
    setResourceTable(nullptr);
    EXPECT_EQ(LoadResString(3716), L"ver.");
}

TEST(ParseResourceTable, RejectsABrokenFileWhole) {
    const char* broken[] = {
        "1\tone\n1\tagain\n",  // number twice
        "1\tone\nx\ttwo\n",    // not a number
        "1 one\n",             // no tab
        "1\tsay \"hi\"\n",     // unescaped quote
        "1\tend\\\n",          // lone backslash
        "1\t\xC3(\n",          // broken UTF-8
        "99999999999\tbig\n",  // above 32 bits
    };
    for (const char* text : broken) {
        EXPECT_THROW(parseResourceTable(text), std::runtime_error) << text;
    }
}

TEST(ParseResourceTable, ReadsEscapesCommentsAndLineEnds) {
    const auto table = parseResourceTable(
        "\xEF\xBB\xBF# comment\r\n\r\n10\ta\\tb\\nc\\\\d\\\"e\\r\r\n11\t\n12\t\xE2\x82\xAC \xF0\x9F\x94\x8A");
    ASSERT_EQ(table->size(), 3u);
    EXPECT_EQ(table->at(10), L"a\tb\nc\\d\"e\r");
    EXPECT_EQ(table->at(11), L"");
    EXPECT_EQ(table->at(12), L"\u20AC \U0001F50A");
}

TEST(LoadResStringList, SplitsAtTheSeparator) {
    struct Case {
        const char* text;
        std::vector<std::wstring> parts;
    };
    const Case cases[] = {
        {"a||b", {L"a", L"", L"b"}}, {"a|", {L"a"}}, {"|a", {L"", L"a"}}, {"", {}}, {"abc", {L"abc"}},
    };
    for (const auto& c : cases) {
        setResourceTable(parseResourceTable(std::string("5\t") + c.text + "\n"));
        std::vector<std::wstring> list{L"old"};
        LoadResStringList(5, list, L'|');
        EXPECT_EQ(list, c.parts) << c.text;
    }
    setResourceTable(nullptr);

    std::vector<std::wstring> separators;
    LoadResStringList(3591, separators, L'|');
    EXPECT_EQ(separators, (std::vector<std::wstring>{L"Semicolon (;)", L"Colon (:)", L"Dot (.)", L"Comma (,)",
                                                     L"Tabulator", L"Space"}));
}

TEST(LoadResFilterString, TurnsSeparatorsIntoNulsAndEndsWithOne) {
    setResourceTable(parseResourceTable("5\ta|b\n"));
    EXPECT_EQ(LoadResFilterString(5, L'|'), std::wstring(L"a\0b\0", 4));
    setResourceTable(nullptr);
    const std::wstring folders = LoadResFilterString(3678, L'|');
    EXPECT_EQ(folders.size(), LoadResString(3678).size() + 1);
    EXPECT_EQ(std::count(folders.begin(), folders.end(), L'\0'), 4);
}

TEST(GetSystemErrorText, GivesTheTrimmedSystemMessage) {
    const std::wstring text = GetSystemErrorText(2);  // ENOENT
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), L'\n');
    EXPECT_NE(text.front(), L' ');
    EXPECT_FALSE(GetSystemErrorText(987654).empty());  // no message: still a text, never a throw
}

}  // namespace

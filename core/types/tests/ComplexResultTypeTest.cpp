#include "core/types/ComplexResultType.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using Kind = ComplexResultType;

TEST(ComplexResultType, ConstructorsPickTheRightFields) {
    EXPECT_EQ(Kind(), Kind(0, 0, 0));
    EXPECT_EQ(Kind(6, true), Kind(6, 0, 1));
    EXPECT_EQ(Kind(6, false), Kind(6, 0, 0));
    // Two numbers are (simple, complex), never (simple, total flag).
    const Kind spectrum(6, 15);
    EXPECT_EQ(spectrum.complex_type, 15);
    EXPECT_EQ(spectrum.extra_type, 0);
    EXPECT_EQ(Kind(6, 15, true).extra_type, 1);
    EXPECT_EQ(Kind(6, 15, 2).extra_type, 2);
}

TEST(ComplexResultType, EqualityAndOrder) {
    EXPECT_NE(Kind(6, 0, 0), Kind(6, 0, 1));
    EXPECT_NE(Kind(6, 0, 0), Kind(6, 4, 0));
    // Extra type first, then complex, then simple type, all signed.
    EXPECT_LT(Kind(6, 15, 0), Kind(6, 0, 1));
    EXPECT_LT(Kind(7, 4, 0), Kind(6, 6, 0));
    EXPECT_LT(Kind(5, 6, 0), Kind(6, 6, 0));
    EXPECT_LT(Kind(-1, 0, 0), Kind(0, 0, 0));
    EXPECT_FALSE(Kind(6, 6, 1) < Kind(6, 6, 1));

    EXPECT_TRUE(Kind(6, 0, 1).isSimpleType(6));
    EXPECT_FALSE(Kind(6, 4, 0).isSimpleType(6));
}

TEST(ComplexResultType, SubTypeGroups) {
    const std::pair<int, int> cases[] = {
        {0, -1},   {1, -1},   {4, 0},   {5, 0},   {9, 0},   {11, 0},  {6, 1},    {7, 1},    {8, 1},
        {12, 1},   {14, 1},   {28, 2},  {31, 2},  {33, 3},  {36, 3},  {15, 128}, {16, 128}, {17, 128},
        {21, 128}, {38, 128}, {18, -1}, {23, -1}, {37, -1}, {39, -1}, {-1, -1},
    };
    for (auto [complex, group] : cases)
        EXPECT_EQ(Kind(1, complex).getSubTypeGroup(), group) << complex;
}

TEST(ComplexResultType, TextFormRoundTrips) {
    EXPECT_EQ(Kind(6, 15, 1).toText(), L"000006000F01");
    EXPECT_EQ(Kind(16453, 0, 2).toText(),
              L"00404500"
              L"0002");
    for (const Kind& k : {Kind(), Kind(6, 15, 1), Kind(16460, 38, 2), Kind(289, 37, 0), Kind(-1, -1, -1)}) {
        SCOPED_TRACE(k.toText());
        EXPECT_EQ(Kind::fromText(k.toText()), k);
        EXPECT_EQ(Kind::fromText(k.toText()).toText(), k.toText());
    }
    // Lower case, white space before digits and any marker byte are accepted.
    EXPECT_EQ(Kind::fromText(L"7f 0006 000f\t01"), Kind(6, 15, 1));
}

TEST(ComplexResultType, MalformedTextGivesTheDefaultKind) {
    for (const wchar_t* text : {L"", L"00", L"000006000F0", L"000006000G01", L"xyz", L"00-006000F01"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Kind::fromText(text), Kind());
    }
    // Inside a longer key the failure is visible on the stream.
    std::wistringstream in(L"000006zz");
    Kind k(5, 5, true);
    EXPECT_FALSE(readComplexResultTypeText(in, k));
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(k, Kind());
}

TEST(ComplexResultType, NameTables) {
    const auto names = simpleTypeNames();
    EXPECT_EQ(names.size(), 300u);
    EXPECT_EQ(names.front().code, 1);
    EXPECT_EQ(names.back().code, 16460);
    const std::tuple<int, unsigned, std::wstring_view> sample[] = {
        {1, 3348, L"Lpeak"},
        {6, 3363, L"Leq"},
        {78, 0, L"Channel"},
        {102, 0, L"Instrument date & time"},
        {125, 5147, L"Comparison"},
        {289, 0, L"KurtosisMean"},
        {16385, 3299, L"Tonality"},
        {16453, 0, L"Leq"},
        {16460, 5994, L"Lpeak calculations"},
    };
    for (auto [code, textId, name] : sample) {
        EXPECT_EQ(Kind::getSimpleTypeName(code), name) << code;
        const auto it = std::ranges::find(names, code, &SimpleTypeName::code);
        ASSERT_NE(it, names.end());
        if (textId != 0) {
            EXPECT_EQ(it->textId, textId) << code;
        }
    }
    // Codes the program tests for but that have no name.
    for (int code : {0, 115, 244, 279, 290, 16384, 16389, 16461})
        EXPECT_TRUE(Kind::getSimpleTypeName(code).empty()) << code;

    EXPECT_EQ(complexTypeTexts().size(), 39u);
    EXPECT_EQ(findComplexTypeText(39), nullptr);
    EXPECT_EQ(findComplexTypeText(-1), nullptr);
}

TEST(ComplexResultType, KindNames) {
    const std::tuple<Kind, bool, std::wstring_view> cases[] = {
        {Kind(6, 0, 0), false, L"Leq"},
        {Kind(6, 7, 0), false, L"1/3 Oct Leq avg."},
        {Kind(6, 7, 0), true, L"1/3 Octave Leq avg."},
        {Kind(2, 0, 1), false, L"Lmax tot"},
        {Kind(2, 0, 2), false, L"Lmax run"},
        {Kind(16405, 0, 1), false, L"L1"},
        {Kind(6, 16, 1), false, L"Tonality short band FFT"},
        {Kind(24, 1, 0), false, L"DOSE Histogram"},
        {Kind(279, 0, 1), false, L"???"},
        {Kind(), false, L"???"},
        {Kind(0, 4, 0), false, L"1/1 Oct"},
    };
    for (const auto& [kind, full, name] : cases)
        EXPECT_EQ(resultKindName(kind, full), name) << kind.toText();
}

}  // namespace

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/base/ResString.hpp"
#include "core/types/ResultLabelTables.hpp"

namespace {

std::wstring label(std::int32_t code, std::int32_t weighting, const std::int32_t* detector) {
    std::int32_t textNo = -1;
    if (!findResultLabel(code, weighting, detector, textNo))
        return L"<none>";
    return LoadResString(static_cast<unsigned>(textNo));
}

TEST(ResultLabelTablesTest, CodesByWeightingOnly) {
    const struct {
        std::int32_t code;
        const wchar_t* aLabel;
    } rows[] = {{1, L"LApeak"}, {18, L"max(LApeak)"}, {144, L"PTP_A"}, {145, L"PTC_A"}};
    for (const auto& r : rows) {
        EXPECT_EQ(singleLabelTables().count(r.code), 1u) << r.code;
        EXPECT_EQ(label(r.code, weighting_code::A, nullptr), r.aLabel) << r.code;
    }
    EXPECT_EQ(singleLabelTables().size(), std::size(rows));
    EXPECT_EQ(label(1, weighting_code::Z, nullptr), L"LZpeak");
    EXPECT_EQ(label(1, weighting_code::C, nullptr), L"LCpeak");
}

TEST(ResultLabelTablesTest, CodesByWeightingAndDetector) {
    const struct {
        std::int32_t code;
        const wchar_t* aiLabel;
    } rows[] = {{2, L"LAImax"}, {3, L"LAImin"},       {5, L"LAI(SPL)"},
                {9, L"LAITeq"}, {17, L"max(LAImax)"}, {234, L"LAI"}};
    const std::int32_t i = detector_code::I;
    for (const auto& r : rows) {
        EXPECT_EQ(detectorLabelTables().count(r.code), 1u) << r.code;
        EXPECT_EQ(label(r.code, weighting_code::A, &i), r.aiLabel) << r.code;
    }
    EXPECT_EQ(detectorLabelTables().size(), std::size(rows));
    const std::int32_t s = detector_code::S;
    EXPECT_EQ(label(2, weighting_code::C, &s), L"LCSmax");
    // Without a detector setting such a kind has no label.
    EXPECT_EQ(label(2, weighting_code::A, nullptr), L"<none>");
}

TEST(ResultLabelTablesTest, PairedCodesUseTheDetectorTableOnlyWithADetector) {
    const struct {
        std::int32_t code;
        const wchar_t* aLabel;
        const wchar_t* aiLabel;
    } rows[] = {
        {6, L"LAeq", L"LAIeq"},
        {7, L"LAE(SEL)", L"LAIE(SEL)"},
        {15, L"min(LAeq)", L"min(LAIeq)"},
        {16, L"max(LAeq)", L"max(LAIeq)"},
        {21, L"LAE8(SEL8)", L"LAIE8(SEL8)"},
        {22, L"PLAE(PSEL)", L"PLAIE(PSEL)"},
        {77, L"LAeq Ln spectra", L"LAIeq Ln spectra"},
        {90, L"Avg. LAE(SEL)", L"Avg. LAIE(SEL)"},
        {92, L"LAeq_sel", L"LAIeq_sel"},
        {130, L"LAeq,15m", L"LAIeq,15m"},
        {131, L"LAeq,60m", L"LAIeq,60m"},
        {213, L"LAeq", L"LAIeq"},
        {214, L"LAeq", L"LAIeq"},
        {16453, L"LAeq", L"LAIeq"},
    };
    const std::int32_t i = detector_code::I;
    for (const auto& r : rows) {
        EXPECT_EQ(pairedLabelTables().count(r.code), 1u) << r.code;
        EXPECT_EQ(label(r.code, weighting_code::A, nullptr), r.aLabel) << r.code;
        EXPECT_EQ(label(r.code, weighting_code::A, &i), r.aiLabel) << r.code;
    }
    EXPECT_EQ(pairedLabelTables().size(), std::size(rows));
    const std::int32_t s = detector_code::S;
    EXPECT_EQ(label(6, weighting_code::A, &s), L"LASeq");
    // The Leq codes share one pair of tables.
    EXPECT_EQ(pairedLabelTables().at(6), pairedLabelTables().at(16453));
    EXPECT_EQ(pairedLabelTables().at(6), pairedLabelTables().at(213));
}

TEST(ResultLabelTablesTest, NoCodeIsInTwoMapsAndOthersHaveNoLabel) {
    std::set<std::int32_t> codes;
    std::size_t total = 0;
    for (const auto& [code, t] : singleLabelTables())
        codes.insert(code), ++total;
    for (const auto& [code, t] : detectorLabelTables())
        codes.insert(code), ++total;
    for (const auto& [code, t] : pairedLabelTables())
        codes.insert(code), ++total;
    EXPECT_EQ(codes.size(), total);

    const std::int32_t i = detector_code::I;
    EXPECT_EQ(label(4, weighting_code::A, nullptr), L"<none>");
    EXPECT_EQ(label(4, weighting_code::A, &i), L"<none>");
    EXPECT_EQ(label(6, 1, nullptr), L"<none>");  // no weighting of that code
}

TEST(ResultLabelTablesTest, EveryLabelHasItsText) {
    std::set<std::int32_t> numbers;
    auto check = [&](std::int32_t textNo) {
        EXPECT_TRUE(numbers.insert(textNo).second) << textNo;
        EXPECT_FALSE(LoadResString(static_cast<unsigned>(textNo)).empty()) << textNo;
    };
    for (const auto& [code, t] : singleLabelTables())
        for (const auto& [w, n] : *t)
            check(n);
    for (const auto& [code, t] : detectorLabelTables())
        for (const auto& [wd, n] : *t)
            check(n);
    std::set<const void*> seen;
    for (const auto& [code, p] : pairedLabelTables()) {
        if (!seen.insert(p.first).second)
            continue;
        for (const auto& [w, n] : *p.first)
            check(n);
        for (const auto& [wd, n] : *p.second)
            check(n);
    }
}

}  // namespace

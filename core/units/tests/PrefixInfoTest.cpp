#include "core/units/PrefixInfo.hpp"
#include "core/units/UnitsDimensionsOptions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

TEST(PrefixInfo, TableFromTeraToPico) {
    const auto& table = PrefixInfo::table();
    const wchar_t* texts[] = {L"T", L"G", L"M", L"k", L"", L"m", L"#mu", L"n", L"p"};
    for (int i = 0; i < PrefixInfo::tableSize; ++i) {
        const PrefixInfo& p = table[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.type, i);
        EXPECT_EQ(p.str, texts[i]);
        EXPECT_DOUBLE_EQ(p.scl, std::pow(10.0, 3 * (i - 4))) << i;
        EXPECT_DOUBLE_EQ(p.scl * p.limit, 1000.0) << i;
        EXPECT_EQ(&PrefixInfo::fromType(i), &p);
    }
    EXPECT_EQ(PrefixInfo(), table[4]);
    EXPECT_DOUBLE_EQ(PrefixInfo::fromType(6).scale(2.5e-6), 2.5);
}

TEST(PrefixInfo, IndexOutsideTheTableIsRefused) {
    EXPECT_THROW(PrefixInfo::fromType(-1), std::out_of_range);
    EXPECT_THROW(PrefixInfo::fromType(9), std::out_of_range);
}

TEST(UnitsDimensionsOptions, OnePrefixPerPrefixableKind) {
    UnitsDimensionsOptions options;
    const int kinds[] = {1, 2, 3, 4, 12, 9, 14};
    for (int k : kinds) {
        EXPECT_TRUE(UnitsDimensionsOptions::hasPrefix(k)) << k;
        EXPECT_TRUE(options.setPrefix(k, PrefixInfo::fromType(k % 9)));
    }
    EXPECT_EQ(options.pressurePrefix.type, 1);
    EXPECT_EQ(options.accPrefix.type, 2);
    EXPECT_EQ(options.velPrefix.type, 3);
    EXPECT_EQ(options.dilPrefix.type, 4);
    EXPECT_EQ(options.dosePrefix.type, 3);
    EXPECT_EQ(options.siPrefix.type, 0);
    EXPECT_EQ(options.timePrefix.type, 5);
    for (int k : kinds) {
        EXPECT_EQ(options.prefixFor(k), PrefixInfo::fromType(k % 9));
    }

    // Every other kind answers with no prefix and cannot be changed.
    for (int k : {0, 5, 10, 13, 15, 28, -1}) {
        EXPECT_FALSE(UnitsDimensionsOptions::hasPrefix(k)) << k;
        EXPECT_FALSE(options.setPrefix(k, PrefixInfo::fromType(0)));
        EXPECT_EQ(options.prefixFor(k), PrefixInfo());
    }
}

TEST(UnitsDimensionsOptions, BeyondLoggerSwitchesOnlyForPrefixableKinds) {
    UnitsDimensionsOptions use;
    for (int k = -1; k <= 28; ++k) {
        use.setAppliesBeyondLogger(k, true);
        EXPECT_EQ(use.appliesBeyondLogger(k), UnitsDimensionsOptions::hasPrefix(k)) << k;
    }
    use.setAppliesBeyondLogger(12, false);
    EXPECT_FALSE(use.appliesBeyondLogger(12));
    EXPECT_TRUE(use.appliesBeyondLogger(9));
    EXPECT_TRUE(use.siRes);
}

}  // namespace

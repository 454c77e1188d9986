#include <gtest/gtest.h>

#include "core/types/DoseMeterInfo.hpp"

namespace {

struct Params {
    double criterion;
    double threshold;
    int rate;
};

// A setup whose three numbered sets are all different.
DoseMeterInfo makeSetup() {
    DoseMeterInfo info;
    info.doseCriterionLevel = Db100(85.0);
    info.doseThresholdLevel = Db100(80.0);
    info.doseExchangeRate = 3;
    info.doseCriterionLevel_2 = Db100(90.0);
    info.doseThresholdLevel_2 = Db100(75.0);
    info.doseExchangeRate_2 = 5;
    info.doseCriterionLevel_3 = Db100(84.0);
    info.doseThresholdLevel_3 = Db100(70.0);
    info.doseExchangeRate_3 = 4;
    return info;
}

TEST(DoseMeterInfoTest, Defaults) {
    const DoseMeterInfo info;
    EXPECT_EQ(info.doseExposureTime.GetTotalMilliseconds(), 28800000);
    EXPECT_EQ(info.doseCriterionLevel.db100, 8000);
    EXPECT_EQ(info.doseCriterionLevel_3.db100, 8000);
    EXPECT_EQ(info.doseExchangeRate_2, 3);
    EXPECT_EQ(info.ultThresholdLevel_3.db100, 7000);
    EXPECT_EQ(info.country, -1);
    EXPECT_FALSE(info.lex8hMode.has_value());
}

TEST(DoseMeterInfoTest, ParametersOfAProfile) {
    struct Case {
        const char* name;
        bool numberedSets;
        bool fullMaps;     // profile 2 in all three per-profile maps
        bool partialMaps;  // profile 2 in two of them only
        int profileNo;
        Params expected;
    };
    const Case cases[] = {
        {"set 1 without numbered sets", false, false, false, 2, {85.0, 80.0, 3}},
        {"set 2 for profile 2", true, false, false, 2, {90.0, 75.0, 5}},
        {"set 3 for profile 3", true, false, false, 3, {84.0, 70.0, 4}},
        {"set 1 for profile 1", true, false, false, 1, {85.0, 80.0, 3}},
        {"set 1 for profile 4", true, false, false, 4, {85.0, 80.0, 3}},
        {"per-profile maps win", true, true, false, 2, {100.0, 60.0, 6}},
        {"partial maps fall back", true, false, true, 2, {90.0, 75.0, 5}},
        {"maps of another profile", false, true, false, 1, {85.0, 80.0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoseMeterInfo info = makeSetup();
        if (c.numberedSets) {
            info.featuresMask |= DoseMeterInfo::numberedSetsBit;
        }
        if (c.fullMaps || c.partialMaps) {
            info.criterionLevelEx[2] = Db100(100.0);
            info.thresholdLevelEx[2] = Db100(60.0);
        }
        if (c.fullMaps) {
            info.exchangeRateEx[2] = 6;
        }
        double criterion = 0;
        double threshold = 0;
        int rate = 0;
        info.getDoseLevels(c.profileNo, criterion, threshold, rate);
        EXPECT_DOUBLE_EQ(criterion, c.expected.criterion);
        EXPECT_DOUBLE_EQ(threshold, c.expected.threshold);
        EXPECT_EQ(rate, c.expected.rate);
    }
}

TEST(DoseMeterInfoTest, ExchangeRateEntryAppliesOnItsOwn) {
    DoseMeterInfo info = makeSetup();
    info.exchangeRateEx[1] = 5;
    EXPECT_EQ(info.getExchangeRate(1), 5);
    Db100 c;
    Db100 t;
    int rate = 0;
    info.getDoseParams(1, c, t, rate);
    EXPECT_EQ(rate, 3);
    EXPECT_FALSE(info.isExchangeRate3dB(1));
    EXPECT_FALSE(info.hasExParams());
}

TEST(DoseMeterInfoTest, LeqOrLavDependsOnExchangeRate) {
    DoseMeterInfo info = makeSetup();
    info.featuresMask = DoseMeterInfo::numberedSetsBit;
    EXPECT_TRUE(info.showsResultType(19, 1));
    info.featuresMask |= DoseMeterInfo::leqOrLavBit;
    EXPECT_TRUE(info.showsResultType(6, 1));
    EXPECT_FALSE(info.showsResultType(19, 1));
    EXPECT_FALSE(info.showsResultType(6, 2));
    EXPECT_TRUE(info.showsResultType(19, 2));
    EXPECT_TRUE(info.showsResultType(7, 2));

    EXPECT_TRUE(info.isStandardLavSetup(19, 1));  // 3 dB, 85 dB, 80 dB
    EXPECT_FALSE(info.isStandardLavSetup(6, 1));
    EXPECT_FALSE(info.isStandardLavSetup(19, 2));
}

TEST(DoseMeterInfoTest, EqualityLeavesOutPeakCountMapsAndMode) {
    DoseMeterInfo a = makeSetup();
    DoseMeterInfo b = a;
    b.peakcThresholdLevelEx[1] = Db100(140.0);
    b.ultThresholdLevelEx[1] = Db100(115.0);
    b.lex8hMode = DoseMeterInfo::LEX8hMode::MeasureTime;
    EXPECT_EQ(a, b);
    b.exchangeRateEx[1] = 3;
    EXPECT_NE(a, b);
}

TEST(DoseMeterInfoTest, RestrictToCommon) {
    constexpr std::uint32_t allBits = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x400;
    struct Case {
        const char* name;
        void (*change)(DoseMeterInfo& other);
        std::uint32_t mask;
    };
    const Case cases[] = {
        {"identical", [](DoseMeterInfo&) {}, allBits},
        {"exposure time", [](DoseMeterInfo& o) { o.doseExposureTime = DateTimeSpan(3600000); },
         allBits | 0x100},
        {"a level of set 3", [](DoseMeterInfo& o) { o.doseThresholdLevel_3 = Db100(71.0); }, allBits & ~0x2U},
        {"an exchange rate", [](DoseMeterInfo& o) { o.doseExchangeRate_2 = 4; }, (allBits & ~0x2U) | 0x200},
        {"numbered sets on one side", [](DoseMeterInfo& o) { o.featuresMask &= ~0x2U; }, allBits & ~0x2U},
        {"peak-count threshold", [](DoseMeterInfo& o) { o.peakcThresholdLevel = Db100(135.0); },
         allBits & ~0x41U},
        {"peak-count threshold of set 3", [](DoseMeterInfo& o) { o.peakcThresholdLevel_3 = Db100(135.0); },
         allBits & ~0x90U},
        {"ULT threshold", [](DoseMeterInfo& o) { o.ultThresholdLevel = Db100(115.0); }, allBits & ~0x8U},
        {"ULT threshold of set 2", [](DoseMeterInfo& o) { o.ultThresholdLevel_2 = Db100(115.0); },
         allBits & ~0x20U},
        {"country", [](DoseMeterInfo& o) { o.country = 3; }, allBits & ~0x4U},
        {"Leq or Lav rule on one side", [](DoseMeterInfo& o) { o.featuresMask &= ~0x400U; },
         allBits & ~0x400U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoseMeterInfo mine = makeSetup();
        mine.featuresMask = allBits;
        mine.country = 1;
        DoseMeterInfo other = mine;
        c.change(other);
        EXPECT_TRUE(mine.restrictToCommon(other));
        EXPECT_EQ(mine.featuresMask, c.mask);
    }
}

TEST(DoseMeterInfoTest, RestrictToCommonEmptiesDifferingMaps) {
    DoseMeterInfo mine;
    mine.criterionLevelEx[1] = Db100(85.0);
    mine.thresholdLevelEx[1] = Db100(80.0);
    mine.ultThresholdLevelEx[1] = Db100(115.0);
    DoseMeterInfo other = mine;
    other.criterionLevelEx[1] = Db100(90.0);
    other.ultThresholdLevelEx[2] = Db100(115.0);
    mine.restrictToCommon(other);
    EXPECT_TRUE(mine.criterionLevelEx.empty());
    EXPECT_EQ(mine.thresholdLevelEx.size(), 1U);
    EXPECT_TRUE(mine.ultThresholdLevelEx.empty());
}

TEST(DoseMeterInfoTest, CountryNames) {
    EXPECT_EQ(DoseMeterInfo::getCountryName(0), L"Germany");
    EXPECT_EQ(DoseMeterInfo::getCountryName(13), L"Republic of South Africa");
    EXPECT_EQ(DoseMeterInfo::getCountryName(16), L"Other");
    EXPECT_EQ(DoseMeterInfo::getCountryName(17), L"???");
    EXPECT_EQ(DoseMeterInfo::getCountryName(-1), L"???");
}

}  // namespace

// The settings-level feature bit that a load derives from the instrument model and file-system version.

#include "core/types/SettingsInfo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/types/InstrumentModels.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SeqInfo.hpp"

namespace {

UnitInfo unit(const wchar_t* model, std::int32_t subType, std::int32_t fileSystemVersion100) {
    UnitInfo u;
    u.unitType = *instrument_models::code(model);
    u.unitSubType = subType;
    u.fileSystemVersion = Int100::fromRaw(fileSystemVersion100);
    return u;
}

TEST(SettingsInfo, FeatureRuleFollowsModelAndFileSystemVersion) {
    struct Case {
        const wchar_t* model;
        std::int32_t subType;
        std::int32_t fsv;
        bool set;
    };
    const std::vector<Case> cases = {
        {L"H59", 0, 200, false}, {L"H59", 0, 201, true}, {L"H51", 0, 102, false}, {L"H51", 0, 103, true},
        {L"H57", 0, 100, false}, {L"H57", 0, 101, true}, {L"M23", 0, 104, false}, {L"M23", 0, 105, true},
        {L"M22", 3, 100, false}, {L"M22", 4, 101, true}, {L"M22", 2, 500, false},  // other variants never
        {L"M20", 2, 0, true},    {L"M20", 3, 0, true},   {L"M20", 1, 500, false}, {L"M24", 0, 0, true},
        {L"H53", 0, 0, true},    {L"D31", 0, 0, true},   {L"H54", 0, 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.model) + L" " + std::to_wstring(c.subType) + L" " +
                     std::to_wstring(c.fsv));
        SettingsInfo s;
        s.unitInfo = unit(c.model, c.subType, c.fsv);
        s.features = 0x1;
        s.applyFeatureRule();
        EXPECT_EQ(s.features, c.set ? 0x3u : 0x1u);
    }
}

TEST(SettingsInfo, FeatureRuleMapsMakerCodesAndKeepsASetBit) {
    // A maker's unit type stands for its model before the rule looks at it.
    int mapped = 0;
    for (const auto& m : instrument_models::mappings()) {
        if (m.model != *instrument_models::code(L"M24"))
            continue;
        UnitInfo u;
        u.unitType = m.unitType;
        u.unitSubType = m.unitSubType < 0 ? 0 : m.unitSubType;
        EXPECT_TRUE(SettingsInfo::featureRuleHolds(u)) << m.unitType;
        ++mapped;
    }
    EXPECT_GT(mapped, 0);

    SettingsInfo kept;
    kept.unitInfo = unit(L"H57", 0, 100);
    kept.features = SettingsInfo::featureBit2;
    kept.applyFeatureRule();
    EXPECT_EQ(kept.features, SettingsInfo::featureBit2);
}

// A dose meter whose profile 1 is the 85 dB / 80 dB / 3 dB setup and profile 2 a 5 dB exchange rate,
// with the Leq-or-Lav rule on.
SettingsInfo doseMeter() {
    SettingsInfo s;
    s.unitInfo = unit(L"M24", 0, 100);
    DoseMeterInfo& dose = s.measureInfo.doseMeterInfo;
    dose.featuresMask = DoseMeterInfo::leqOrLavBit | DoseMeterInfo::numberedSetsBit;
    dose.doseCriterionLevel = Db100::fromRaw(8500);
    dose.doseThresholdLevel = Db100::fromRaw(8000);
    dose.doseExchangeRate = 3;
    dose.doseExchangeRate_2 = 5;
    return s;
}

SeqInfo profileSeq(const SettingsInfo& s, const ProfileInfo* profile, std::int32_t kind,
                   std::uint32_t flags) {
    SeqInfo seq(SeqInfo::itemLevel, ComplexResultType(kind), &s, nullptr, profile, true);
    seq.resFlags = flags;
    return seq;
}

TEST(SettingsInfo, DoseResultsShownByExchangeRateOnDoseMetersOnly) {
    const ProfileInfo rate3(1, 1);
    const ProfileInfo rate5(1, 2);
    struct Case {
        const char* what;
        SettingsInfo settings;
        const ProfileInfo* profile;
        std::int32_t kind;
        bool shown;
    };
    SettingsInfo rule_off = doseMeter();
    rule_off.measureInfo.doseMeterInfo.featuresMask = 0;
    SettingsInfo slm = doseMeter();
    slm.unitInfo = unit(L"H51", 0, 101);
    SettingsInfo slm_dose_function = slm;
    slm_dose_function.measureInfo.deviceFunction = -2;
    SettingsInfo d31_sub5 = doseMeter();
    d31_sub5.unitInfo = unit(L"D31", 5, 100);
    SettingsInfo d31_sub1 = doseMeter();
    d31_sub1.unitInfo = unit(L"D31", 1, 100);
    const std::vector<Case> cases = {
        {"Leq at 3 dB", doseMeter(), &rate3, 6, true},
        {"Lav at 3 dB", doseMeter(), &rate3, 19, false},
        {"Leq at 5 dB", doseMeter(), &rate5, 6, false},
        {"Lav at 5 dB", doseMeter(), &rate5, 19, true},
        {"other kind", doseMeter(), &rate3, 7, true},
        {"no profile", doseMeter(), nullptr, 19, true},
        {"rule off", rule_off, &rate3, 19, true},
        {"sound level meter", slm, &rate3, 19, true},
        {"dose function", slm_dose_function, &rate3, 19, false},
        {"D31 sub-type 5", d31_sub5, &rate3, 19, false},
        {"D31 other sub-type", d31_sub1, &rate3, 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.settings.isDoseResultShown(profileSeq(c.settings, c.profile, c.kind, 0)), c.shown);
    }
}

TEST(SettingsInfo, Dose85ProfileNeedsSummaryLavOfAnASlowStandardProfile) {
    const SettingsInfo s = doseMeter();
    ProfileInfo aSlow(1, 1);
    aSlow.filter = FilterType(0, false, 2);
    aSlow.detector = 2;
    ProfileInfo cSlow = aSlow;
    cSlow.filter.filter = 3;
    ProfileInfo aFast = aSlow;
    aFast.detector = 1;
    ProfileInfo rate5 = aSlow;
    rate5.profileNo = 2;
    const std::uint32_t summary = SeqInfo::summaryResultsFlag;
    EXPECT_TRUE(s.isDose85Profile(profileSeq(s, &aSlow, 19, summary)));
    EXPECT_FALSE(s.isDose85Profile(profileSeq(s, &aSlow, 19, SeqInfo::timeHistoryFlag)));
    EXPECT_FALSE(s.isDose85Profile(profileSeq(s, &aSlow, 6, summary)));
    EXPECT_FALSE(s.isDose85Profile(profileSeq(s, &cSlow, 19, summary)));
    EXPECT_FALSE(s.isDose85Profile(profileSeq(s, &aFast, 19, summary)));
    EXPECT_FALSE(s.isDose85Profile(profileSeq(s, &rate5, 19, summary)));
    EXPECT_FALSE(s.isDose85Profile(profileSeq(s, nullptr, 19, summary)));
    SettingsInfo slm = s;
    slm.unitInfo = unit(L"H51", 0, 101);
    EXPECT_FALSE(slm.isDose85Profile(profileSeq(slm, &aSlow, 19, summary)));
}

}  // namespace

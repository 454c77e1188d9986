// The settings-level feature bit that a load derives from the instrument model and file-system version.

#include "core/types/SettingsInfo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/types/InstrumentModels.hpp"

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

}  // namespace

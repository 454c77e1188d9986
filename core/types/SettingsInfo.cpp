#include "core/types/SettingsInfo.hpp"

#include "core/types/InstrumentModels.hpp"

namespace {

bool isModel(std::int32_t model, std::wstring_view name) {
    const auto code = instrument_models::code(name);
    return code && *code == model;
}

}  // namespace

bool SettingsInfo::featureRuleHolds(const UnitInfo& unit) {
    const std::int32_t model = GetUnitModelNumber(unit.unitType, unit.unitSubType);
    const std::int32_t fsv = unit.fileSystemVersion.int100;  // hundredths
    const std::int32_t sub = unit.unitSubType;
    if (isModel(model, L"H59"))
        return fsv >= 201;
    if (isModel(model, L"H51"))
        return fsv >= 103;
    if (isModel(model, L"H57"))
        return fsv >= 101;
    if (isModel(model, L"M23"))
        return fsv >= 105;
    if (isModel(model, L"M22") && (sub == 3 || sub == 4))
        return fsv >= 101;
    if (isModel(model, L"M20") && (sub == 2 || sub == 3))
        return true;
    return isModel(model, L"M24") || isModel(model, L"H53") || isModel(model, L"D31");
}

void SettingsInfo::applyFeatureRule() {
    if (features & featureBit2)
        return;
    if (featureRuleHolds(unitInfo))
        features |= featureBit2;
}

#include "core/types/SettingsInfo.hpp"

#include "core/types/InstrumentModels.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SeqInfo.hpp"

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

bool SettingsInfo::isDoseMeter() const {
    const std::int32_t model = GetUnitModelNumber(unitInfo.unitType, unitInfo.unitSubType);
    if (isModel(model, L"M24") || (isModel(model, L"D31") && unitInfo.unitSubType == 5))
        return true;
    const std::int32_t function = measureInfo.deviceFunction;
    return function == 4 || function == -2 || function == -4;
}

bool SettingsInfo::isDoseResultShown(const SeqInfo& seq) const {
    if (seq.profileInfo == nullptr || !isDoseMeter())
        return true;
    return measureInfo.doseMeterInfo.showsResultType(seq.resultType.simple_type, seq.profileInfo->profileNo);
}

bool SettingsInfo::isDose85Profile(const SeqInfo& seq) const {
    // The profile's two type fields are its weighting and its detector: code 2 is A and Slow.
    constexpr std::int32_t weightingA = 2;
    constexpr std::int32_t detectorSlow = 2;
    const ProfileInfo* profile = seq.profileInfo;
    if (profile == nullptr || !seq.isSummaryResults() || !isDoseMeter())
        return false;
    if (profile->filter.filter != weightingA || profile->detector != detectorSlow)
        return false;
    return measureInfo.doseMeterInfo.isStandardLavSetup(seq.resultType.simple_type, profile->profileNo);
}

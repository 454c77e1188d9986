#include "core/results/SettingsCombine.hpp"

bool combineSettings(SettingsInfo& into, const SettingsInfo& other) {
    if (!(into.unitInfo == other.unitInfo) || !(into.deviceInfo == other.deviceInfo) ||
        into.measureInfo.deviceFunction != other.measureInfo.deviceFunction)
        return false;
    constexpr std::uint32_t sharedFeatures = 0x7;
    into.features &= ~sharedFeatures | (other.features & sharedFeatures);
    return true;
}

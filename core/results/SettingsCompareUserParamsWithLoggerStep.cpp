#include "core/results/SettingsCompareUserParamsWithLoggerStep.hpp"

#include "core/types/SettingsInfo.hpp"

bool SettingsCompareUserParams::equal(const SettingsInfo& a, const SettingsInfo& b) const {
    const std::uint32_t parts = params.parts;
    if ((parts & SettingsCompareParams::instrument) != 0 && !(a.unitInfo == b.unitInfo))
        return false;
    if ((parts & SettingsCompareParams::device) != 0 && !(a.deviceInfo == b.deviceInfo))
        return false;
    if ((parts & SettingsCompareParams::function) != 0 &&
        a.measureInfo.deviceFunction != b.measureInfo.deviceFunction)
        return false;
    if ((parts & SettingsCompareParams::channels) != 0 &&
        !(a.measureInfo.channelsInfo == b.measureInfo.channelsInfo))
        return false;
    return true;
}

bool SettingsCompareUserParamsWithLoggerStep::equal(const SettingsInfo& a, const SettingsInfo& b) const {
    // The step first: it is the cheap test and the one that most often differs.
    return a.measureInfo.bufStep == b.measureInfo.bufStep && SettingsCompareUserParams::equal(a, b);
}

#include "core/types/SpectrumSetupAccess.hpp"

#include "core/types/FFTFreqInfo.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/ProfileInfo.hpp"

namespace {

SpectrumSetupAccess& accessSlot() {
    static SpectrumSetupAccess access;
    return access;
}

}  // namespace

void setSpectrumSetupAccess(const SpectrumSetupAccess& access) {
    accessSlot() = access;
}

const SpectrumSetupAccess& spectrumSetupAccess() {
    return accessSlot();
}

int getBandBase(const UnitInfo* unitInfo) {
    const auto& access = spectrumSetupAccess();
    if (unitInfo && access.usesBandBase10 && access.usesBandBase10(*unitInfo))
        return 10;
    return 2;
}

std::vector<FilterType> getDeviceTotalFilters(int channelMode, const std::vector<FilterType>& profileFilters,
                                              bool fromPreviousProfile, bool zWeightedTotal) {
    if (channelMode != 0)
        return {FilterType(0, false, 2), FilterType(0, false, 3),
                FilterType(0, false, zWeightedTotal ? 0 : 1)};
    std::vector<FilterType> filters{FilterType(0, true, 0x4000)};
    for (int i = 1; i <= 2; ++i) {
        if (profileFilters.empty()) {
            filters.emplace_back();
            continue;
        }
        const std::size_t j = static_cast<std::size_t>(fromPreviousProfile ? i - 1 : i);
        filters.push_back(j < profileFilters.size() ? profileFilters[j] : profileFilters.back());
    }
    return filters;
}

std::vector<FilterType> getDeviceTotalFilters(const ChannelInfo* channelInfo, const UnitInfo* unitInfo) {
    const auto& access = spectrumSetupAccess();
    int mode = 1;
    std::vector<FilterType> profileFilters;
    if (channelInfo && access.channelMode)
        mode = access.channelMode(*channelInfo);
    if (channelInfo && access.profileCount && access.profileAt) {
        const int n = access.profileCount(*channelInfo);
        for (int i = 0; i < n; ++i) {
            if (const ProfileInfo* profile = access.profileAt(*channelInfo, i))
                profileFilters.push_back(profile->filter);
        }
    }
    const bool previous =
        unitInfo && access.totalsFromPreviousProfile && access.totalsFromPreviousProfile(*unitInfo);
    const bool zTotal = unitInfo && access.hasZWeightedTotal && access.hasZWeightedTotal(*unitInfo);
    return getDeviceTotalFilters(mode, profileFilters, previous, zTotal);
}

void setDeviceTotalFilters(OctaveFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo) {
    layout.totalFilters = getDeviceTotalFilters(channelInfo, unitInfo);
}

void setDeviceTotalFilters(FFTFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo) {
    layout.totalFilters = getDeviceTotalFilters(channelInfo, unitInfo);
}

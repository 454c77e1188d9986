#include "core/types/SpectrumInstrumentTests.hpp"

#include <algorithm>

#include "core/types/ChannelInfo.hpp"
#include "core/types/FFTFreqInfo.hpp"
#include "core/types/OctaveFreqInfo.hpp"

namespace {

SpectrumInstrumentTests& testsSlot() {
    static SpectrumInstrumentTests tests;
    return tests;
}

bool holds(bool (*test)(const UnitInfo&), const UnitInfo* unit) {
    return unit && test && test(*unit);
}

}  // namespace

void setSpectrumInstrumentTests(const SpectrumInstrumentTests& tests) {
    testsSlot() = tests;
}

int getBandBase(const UnitInfo* unitInfo) {
    return holds(testsSlot().usesBandBase10, unitInfo) ? 10 : 2;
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
    int mode = ChannelInfo::acousticMode;
    std::vector<FilterType> profileFilters;
    if (channelInfo) {
        mode = channelInfo->mode;
        for (const ProfileInfo& profile : channelInfo->profilesInfo)
            profileFilters.push_back(profile.filter);
    }
    const SpectrumInstrumentTests& tests = testsSlot();
    return getDeviceTotalFilters(mode, profileFilters, holds(tests.totalsFromPreviousProfile, unitInfo),
                                 holds(tests.hasZWeightedTotal, unitInfo));
}

void setDeviceTotalFilters(OctaveFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo) {
    layout.totalFilters = getDeviceTotalFilters(channelInfo, unitInfo);
}

void setDeviceTotalFilters(FFTFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo) {
    layout.totalFilters = getDeviceTotalFilters(channelInfo, unitInfo);
}

TotalInfo defaultChannelTotal(int index, const ChannelInfo* channelInfo, const UnitInfo* unitInfo) {
    TotalInfo t;
    const std::vector<FilterType> filters = getDeviceTotalFilters(channelInfo, unitInfo);
    const auto k = static_cast<std::size_t>(std::max(index, 0));
    if (k < filters.size())
        t.filter = filters[k];
    return t;
}

#pragma once

// What the spectrum records read of the measurement's setup records and of the instrument. Those
// records are defined with the measurement model, which installs this access at start-up; until then
// a channel has no profiles and no total values, the dose settings give an exchange rate of 3 dB and
// every instrument uses band base 2.

#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"

class SettingsInfo;
class ChannelInfo;
class ProfileInfo;
class UnitInfo;
class OctaveFreqInfo;
class FFTFreqInfo;

struct SpectrumSetupAccess {
    // `mode` of a channel: 1 acoustic, 0 vibration.
    int (*channelMode)(const ChannelInfo& channel) = nullptr;
    // The channel's profiles in profile order.
    int (*profileCount)(const ChannelInfo& channel) = nullptr;
    const ProfileInfo* (*profileAt)(const ChannelInfo& channel, int index) = nullptr;
    // The level of the channel's first total value with this filter; false when there is none.
    bool (*channelTotalValue)(const ChannelInfo& channel, const FilterType& filter, Db100& level) = nullptr;
    // Exchange rate (dB) of the dose settings of a measurement, for all profiles.
    double (*doseExchangeRate)(const SettingsInfo& settings) = nullptr;
    // Instrument tests: octave filters on base 10; totals taken from the profile before the total's
    // number; a Z-weighted third total.
    bool (*usesBandBase10)(const UnitInfo& unit) = nullptr;
    bool (*totalsFromPreviousProfile)(const UnitInfo& unit) = nullptr;
    bool (*hasZWeightedTotal)(const UnitInfo& unit) = nullptr;
};
void setSpectrumSetupAccess(const SpectrumSetupAccess& access);
const SpectrumSetupAccess& spectrumSetupAccess();

// Octave base of an instrument's filters: 10 or 2. 2 for no instrument.
int getBandBase(const UnitInfo* unitInfo);

// Filters of the three totals an instrument reports for a channel. A vibration channel (mode 0) has a
// high-pass total and then the filters of its profiles; other channels have A, C and Z (or Lin).
std::vector<FilterType> getDeviceTotalFilters(int channelMode, const std::vector<FilterType>& profileFilters,
                                              bool fromPreviousProfile, bool zWeightedTotal);
// The same read from the channel record and the instrument; a missing channel counts as acoustic.
std::vector<FilterType> getDeviceTotalFilters(const ChannelInfo* channelInfo, const UnitInfo* unitInfo);
void setDeviceTotalFilters(OctaveFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo);
void setDeviceTotalFilters(FFTFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo);

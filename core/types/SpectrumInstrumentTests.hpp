#pragma once

// The instrument tests that decide a spectrum's band base and the filters of its totals. The model
// lists behind them are the instrument maker's; the instrument support installs them at start-up.
// Until then every instrument uses band base 2, takes its vibration totals from the profiles of the
// same number and reports a Lin third total.

#include <vector>

#include "core/types/FilterType.hpp"
#include "core/types/TotalInfo.hpp"

class ChannelInfo;
struct UnitInfo;
class OctaveFreqInfo;
class FFTFreqInfo;

struct SpectrumInstrumentTests {
    bool (*usesBandBase10)(const UnitInfo& unit) = nullptr;
    // Vibration totals 1 and 2 take the filters of profiles 0 and 1 rather than 1 and 2.
    bool (*totalsFromPreviousProfile)(const UnitInfo& unit) = nullptr;
    // The third total of an acoustic channel is Z-weighted rather than Lin.
    bool (*hasZWeightedTotal)(const UnitInfo& unit) = nullptr;
};
void setSpectrumInstrumentTests(const SpectrumInstrumentTests& tests);

// Octave base of an instrument's filters: 10 or 2. 2 for no instrument.
int getBandBase(const UnitInfo* unitInfo);

// Filters of the three totals an instrument reports for a channel. A vibration channel (mode 0) has a
// high-pass total and then the filters of its profiles; other channels have A, C and Z (or Lin).
std::vector<FilterType> getDeviceTotalFilters(int channelMode, const std::vector<FilterType>& profileFilters,
                                              bool fromPreviousProfile, bool zWeightedTotal);
// The same read from the channel record and the instrument; a missing channel counts as acoustic.
std::vector<FilterType> getDeviceTotalFilters(const ChannelInfo* channelInfo, const UnitInfo* unitInfo);
// The default total `index` of a channel: the filter of that total among the instrument's own
// (index 0 and below the first), no filter beyond them; values and factors 0.
TotalInfo defaultChannelTotal(int index, const ChannelInfo* channelInfo, const UnitInfo* unitInfo);
void setDeviceTotalFilters(OctaveFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo);
void setDeviceTotalFilters(FFTFreqInfo& layout, const ChannelInfo* channelInfo, const UnitInfo* unitInfo);

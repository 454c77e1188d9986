#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Designation of a frequency weighting: the filter code, read as a sound weighting or, with `vib`,
// as a vibration weighting.
struct FilterType {
    static constexpr unsigned int classVersion = 0;
    static constexpr std::int32_t noFilter = 0xFFFF;  // no single filter

    std::int32_t type = 0;           // persisted as "type"
    bool vib = false;                // persisted as "vib"
    std::int32_t filter = noFilter;  // persisted as "filter"

    FilterType() = default;
    FilterType(std::int32_t type, bool vib, std::int32_t filter) : type(type), vib(vib), filter(filter) {}

    friend bool operator==(const FilterType&, const FilterType&) = default;

    // Display name of the weighting; "???" for a code the program does not know.
    std::wstring getName() const;
    static std::wstring getFilterName(std::int32_t filter, bool vib);

    // Human-vibration weightings by code (the code alone decides, as the instruments report them).
    bool isWholeBodyWeighting() const;
    bool isHandArmWeighting() const;
    // Vibration quantity measured through this filter: 0 acceleration, 1 velocity, 2 displacement;
    // 0 for a sound weighting.
    int vibQuantity() const;
};

// The group a weighting code belongs to for the level a recording is scaled by: 1 for the A-like
// sound weightings (4, 5, 6, 7, 15, 25, 150 to 153), 2 for 8, 9, 10, 0 for any other code and for
// no filter.
int filterFamily(std::optional<std::int32_t> code);

// Vibration weightings (11, 12, 14, 16 to 20, 22, 23, 24, 28, 116 to 120, 122 to 124): a profile with
// one reports VDV.
bool isVibrationWeighting(std::int32_t code);

#pragma once

#include <cstdint>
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

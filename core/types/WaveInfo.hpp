#pragma once

#include <cstdint>
#include <optional>

#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"
#include "core/types/ReferenceLevels.hpp"

// Signal recording settings of a channel or of the oscilloscope capture.
struct WaveInfo {
    static constexpr unsigned int classVersion = 1;

    std::int32_t vibFilter = 0;
    Db100 range;
    ReferenceLevels refLev;
    std::optional<FilterType> filter;  // version 1

    // The filter is left out: setups of one recording differ in it without differing in the signal.
    friend bool operator==(const WaveInfo& a, const WaveInfo& b) {
        return a.vibFilter == b.vibFilter && a.range == b.range && a.refLev == b.refLev;
    }
};

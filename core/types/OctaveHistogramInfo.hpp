#pragma once

#include <cstdint>

#include "core/types/HistogramInfo.hpp"

// Level histograms of a spectrum: the same classes for each of `nofHistograms` bands.
struct OctaveHistogramInfo : HistogramInfo {
    std::int32_t nofHistograms = 0;

    friend bool operator==(const OctaveHistogramInfo&, const OctaveHistogramInfo&) = default;
};

#pragma once

#include "core/types/SpectrumInfo.hpp"

// The two spectrum settings of a tonality analysis.
struct TonalityInfo {
    static constexpr unsigned int classVersion = 0;

    SpectrumInfo shortBandInfo;  // the narrow-band spectrum
    SpectrumInfo fullBandInfo;

    friend bool operator==(const TonalityInfo&, const TonalityInfo&) = default;
};

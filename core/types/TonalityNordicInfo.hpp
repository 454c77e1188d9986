#pragma once

#include <cstdint>

// Settings of the tone search of a Nordic tonality calculation.
struct TonalityNordicInfo {
    std::int32_t maxToneBandwidth = 0;
    std::int32_t toneSeek = 0;
    std::int32_t regressionRange = 0;
    std::int32_t toneBandwidth = 0;

    friend bool operator==(const TonalityNordicInfo&, const TonalityNordicInfo&) = default;
};

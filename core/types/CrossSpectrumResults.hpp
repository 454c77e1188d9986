#pragma once

#include <cstdint>
#include <vector>

#include "core/types/FFTResults.hpp"

// A cross spectrum of two channels: the level spectrum of the base and the complex values per line.
class CrossSpectrumResults : public FFTResults {
public:
    using FFTResults::FFTResults;
    CrossSpectrumResults() = default;
    CrossSpectrumResults(const CrossSpectrumResults&) = default;
    CrossSpectrumResults& operator=(const CrossSpectrumResults&) = default;
    ~CrossSpectrumResults() override = default;

    std::int32_t channelNo = 0;  // the other channel
    std::vector<double> real;
    std::vector<double> imag;
};

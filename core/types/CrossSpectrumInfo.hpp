#pragma once

#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"

// Settings of a cross-spectrum analysis.
class CrossSpectrumInfo {
public:
    static constexpr unsigned int classVersion = 0;

    CrossSpectrumInfo() = default;
    CrossSpectrumInfo(const CrossSpectrumInfo&) = default;
    CrossSpectrumInfo& operator=(const CrossSpectrumInfo&) = default;
    virtual ~CrossSpectrumInfo() = default;

    bool operator==(const CrossSpectrumInfo&) const = default;

    bool isChannelEnabled(std::size_t channel) const {
        return channel < enabledChannels.size() && enabledChannels[channel];
    }

    std::int32_t refChannel = 0;
    std::int32_t nofLines = 0;
    std::vector<bool> enabledChannels;  // one bit per channel, channel 0 first
    std::vector<Db100> corrValues;
    std::vector<Db100> minValues;
};

#pragma once

#include <cstdint>

// Settings of a sound intensity probe: its two channels, their spacing and the FFT line count.
class SoundIntensityInfo {
public:
    SoundIntensityInfo() = default;
    SoundIntensityInfo(const SoundIntensityInfo&) = default;
    SoundIntensityInfo& operator=(const SoundIntensityInfo&) = default;
    virtual ~SoundIntensityInfo() = default;

    bool operator==(const SoundIntensityInfo&) const = default;

    std::int32_t channelA = 1;
    std::int32_t channelB = 1;
    std::int32_t distance = 0;
    std::int32_t nofLines = 0;
};

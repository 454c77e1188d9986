#pragma once

#include <cstdint>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"
#include "core/types/Frequency.hpp"
#include "core/types/WaveInfo.hpp"

// Settings of the oscilloscope mode.
class OscilloscopeInfo {
public:
    static constexpr unsigned int classVersion = 0;

    OscilloscopeInfo() = default;
    OscilloscopeInfo(const OscilloscopeInfo&) = default;
    OscilloscopeInfo& operator=(const OscilloscopeInfo&) = default;
    virtual ~OscilloscopeInfo() = default;

    bool operator==(const OscilloscopeInfo&) const = default;

    bool usesRepetitionTime() const { return workMode == 1; }
    bool usesTriggerProfile() const { return triggerMode != 0; }

    std::int32_t workMode = 0;
    DateTimeSpan repetitionTime;
    Frequency samplingFreq;
    std::int32_t triggerMode = 0;
    std::int32_t triggerProfile = 0;
    FilterType triggerFilter;
    Db100 triggerLevel;
    std::int32_t triggerOffset = 0;
    std::int32_t averMode = 0;
    std::int32_t averCount = 0;
    WaveInfo waveInfo;
    std::int32_t bitsPerSample = 0;
    std::int32_t channelsMask = 0;
};

#pragma once
// What the wave-file reader asks of its owner while it reads: whether channel parameters it had to
// derive may be used, and a notice that the recording carries no instrument information.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"

// One channel's parameters as the reader derived them.
struct WaveChannelParams {
    std::int32_t channel = 0;
    std::uint8_t referenceFlag = 0;  // which reference of the channel's unit applies
    std::wstring unit;               // the channel's unit description
    Db100 range;
};

class WaveFileParserEvents {
public:
    // Answers of confirmWaveParameters.
    static constexpr int readAsPlainWave = 0;
    static constexpr int useParameters = 1;
    static constexpr int cancelReading = 2;

    virtual ~WaveFileParserEvents() = default;
    // The reader's derived channel parameters: use them, read the file as a plain wave file, or
    // cancel the reading.
    virtual int confirmWaveParameters(const std::vector<WaveChannelParams>& params) = 0;
    // The recording carries no instrument information; it is read as a plain wave file.
    virtual void missingAdditionalInfo() = 0;
};

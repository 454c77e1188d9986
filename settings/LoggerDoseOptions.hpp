#pragma once
// The parameters of noise and vibration dose results computed from logger time histories when the
// measurement file does not supply them, and the channel factors of the vibration vector sum.
// Stored in "\\LoggerDose".

#include <array>
#include <string>

#include "core/base/DateTimeSpan.hpp"

class SettingsStream;
struct VectorInfo;

struct LoggerDoseOptions {
    static constexpr int channelCount = 6;

    LoggerDoseOptions() = default;
    LoggerDoseOptions(const LoggerDoseOptions&) = default;
    LoggerDoseOptions& operator=(const LoggerDoseOptions&) = default;
    virtual ~LoggerDoseOptions() = default;
    bool operator==(const LoggerDoseOptions&) const = default;

    bool serialize(SettingsStream* stream, const std::wstring& path);

    // Sets the weights and selection of `target` to the factors and flags of channel group 0
    // (channels 1-3) or 1 (channels 4-6), in channel order; its other members stay.
    void vectorInfo(int group, VectorInfo& target) const;

    double thresholdLevel = 75.0;  // dB
    double criterionLevel = 80.0;  // dB
    int exchangeRate = 3;          // dB
    bool paramsFromUnit = true;    // use the parameters stored in the measurement file
    DateTimeSpan exposureTime{8LL * 3600 * 1000};
    DateTimeSpan referenceTime{8LL * 3600 * 1000};
    std::array<double, channelCount> vectorFactors{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    std::array<bool, channelCount> vectorChannels{true, true, true, true, true, true};
    bool showDoseRun = true;
};

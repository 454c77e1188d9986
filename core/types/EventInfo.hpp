#pragma once

#include <cstdint>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/Frequency10.hpp"
#include "core/types/TriggerInfo.hpp"
#include "core/types/WaveFormatExtensible.hpp"

// Setup of event or wave recording: its trigger and the audio format of the recorded signal.
class EventInfo {
public:
    static constexpr unsigned int classVersion = 5;

    // `features` bits: which of the members below are valid.
    static constexpr std::uint32_t rangesXyzBit = 0x1;
    static constexpr std::uint32_t signalSourceBit = 0x2;
    static constexpr std::uint32_t rangesLeftRightBit = 0x4;
    static constexpr std::uint32_t rangeBit = 0x8;
    static constexpr std::uint32_t freqFilterBit = 0x10;
    static constexpr std::uint32_t signalGainBit = 0x40;

    EventInfo() = default;
    EventInfo(const EventInfo&) = default;
    EventInfo& operator=(const EventInfo&) = default;
    virtual ~EventInfo() = default;

    bool operator==(const EventInfo&) const = default;

    // Takes the other's sampling rate, sample size and channels.
    void copyWaveFormat(const EventInfo& other);

    int getChannelCount() const;
    // Bytes of one sample frame; 0 for a sample size that is not positive.
    int getFrameSize() const;
    void getWaveFormat(vm::platform::WaveFormatExtensible& format) const;

    bool isRecordingOn() const;
    bool isRecordingMode2() const;
    bool isRecordingMode2or3() const;

    // Reduces this setup to what it shares with another; false when the triggers cannot be combined.
    bool restrictToCommon(const EventInfo& other);

    TriggerInfo trigInfo;
    Frequency10 samplingRate = Frequency10::fromRaw(480000);
    DateTimeSpan recTime{1};  // a count of 1 ms, as the instruments leave it when unset
    std::int32_t bitsPerSample = 24;
    std::int32_t channelsMask = 1;  // one bit per recorded channel
    DateTimeSpan preTrigTime;
    std::uint32_t features = 0;
    Db100 range_x;
    Db100 range_y;
    Db100 range_z;
    Db100 range_left;               // version 2
    Db100 range_right;              // version 2
    Db100 range;                    // version 3
    std::int32_t signalSource = 0;  // version 1
    std::int32_t freqFilter = -1;   // version 4
    Db100 signalGain;               // version 5
};

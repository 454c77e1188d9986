#include "core/types/EventInfo.hpp"

#include <bit>
#include <cmath>

namespace {

// The recording mode of a trigger, when it carries one.
std::optional<int> recordingModeOf(const TriggerInfo& trigger) {
    if (trigger.recordingMode) {
        return static_cast<int>(*trigger.recordingMode);
    }
    return std::nullopt;
}

}  // namespace

void EventInfo::copyWaveFormat(const EventInfo& other) {
    samplingRate = other.samplingRate;
    bitsPerSample = other.bitsPerSample;
    channelsMask = other.channelsMask;
}

int EventInfo::getChannelCount() const {
    return std::popcount(static_cast<std::uint32_t>(channelsMask));
}

int EventInfo::getFrameSize() const {
    if (bitsPerSample <= 0) {
        return 0;
    }
    // 32 channels of at most 2^31 bits cannot overflow 64 bits; clamp what a damaged file may claim.
    const std::int64_t bytes = static_cast<std::int64_t>(getChannelCount()) * bitsPerSample / 8;
    return bytes > INT32_MAX ? INT32_MAX : static_cast<int>(bytes);
}

void EventInfo::getWaveFormat(vm::platform::WaveFormatExtensible& format) const {
    format.wFormatTag = vm::platform::waveFormatExtensibleTag;
    format.nChannels = static_cast<std::uint16_t>(getChannelCount());
    // Tenths of a Hz to whole Hz, rounded half up; a negative rate from a damaged file gives 0.
    const double hz = std::floor(samplingRate.f10 / 10.0 + 0.5);
    format.nSamplesPerSec = hz > 0.0 ? static_cast<std::uint32_t>(hz) : 0U;
    format.wBitsPerSample = static_cast<std::uint16_t>(bitsPerSample);
    format.wValidBitsPerSample = format.wBitsPerSample;
    format.nBlockAlign = static_cast<std::uint16_t>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    format.cbSize = 22;
    format.dwChannelMask = 0xFFFFFFFFU;
    format.SubFormat = vm::platform::pcmSubFormat;
}

bool EventInfo::isRecordingOn() const {
    const std::optional<int> mode = recordingModeOf(trigInfo);
    return mode ? *mode != 0 : trigInfo.triggerMode != 0;
}

bool EventInfo::isRecordingMode2() const {
    const std::optional<int> mode = recordingModeOf(trigInfo);
    return mode ? *mode == 2 : trigInfo.triggerMode != 0;
}

bool EventInfo::isRecordingMode2or3() const {
    const std::optional<int> mode = recordingModeOf(trigInfo);
    return mode ? (*mode == 2 || *mode == 3) : trigInfo.triggerMode != 8;
}

bool EventInfo::restrictToCommon(const EventInfo& o) {
    if (!trigInfo.restrictToCommon(o.trigInfo)) {
        return false;
    }
    if (recTime != o.recTime) {
        recTime = DateTimeSpan();
    }
    if (preTrigTime != o.preTrigTime) {
        preTrigTime = DateTimeSpan();
    }
    auto keepWhenSame = [&](std::uint32_t bit, bool same) {
        if ((features & bit) != (o.features & bit) || !same) {
            features &= ~bit;
        }
    };
    keepWhenSame(rangesXyzBit, range_x == o.range_x && range_y == o.range_y && range_z == o.range_z);
    keepWhenSame(rangesLeftRightBit, range_left == o.range_left && range_right == o.range_right);
    keepWhenSame(rangeBit, range == o.range);
    keepWhenSame(signalSourceBit, signalSource == o.signalSource);
    keepWhenSame(freqFilterBit, freqFilter == o.freqFilter);
    keepWhenSame(signalGainBit, signalGain == o.signalGain);
    return true;
}

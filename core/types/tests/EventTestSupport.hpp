#pragma once
// What the event tests share: a simple recording format and events built from their frames.

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/types/EventData.hpp"
#include "core/types/EventInfo.hpp"

namespace event_tests {

// 1000 Hz (given in tenths of a hertz), one 16-bit channel: one sample frame per ms, two bytes each.
inline EventInfo format(std::int32_t tenths = 10000) {
    EventInfo info;
    info.samplingRate = Frequency10::fromRaw(tenths);
    info.bitsPerSample = 16;
    info.channelsMask = 1;
    return info;
}

// An event not yet in a manager, starting at `start` ms, with frames of (file offset, sample count).
inline EventData event(std::int64_t start,
                       std::initializer_list<std::pair<std::int64_t, std::int64_t>> frames) {
    EventData e(-1, DateTimeSpan(start));
    for (const auto& [ofs, count] : frames)
        e.addFrame(ofs, count);
    return e;
}

}  // namespace event_tests

#include "parsers/LoggerEvents.hpp"

#include <algorithm>

#include "core/types/EventInfo.hpp"
#include "parsers/LoggerMarkers.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/WaveFileParser.hpp"

namespace logger_events {

namespace {

constexpr std::int64_t progressSteps = 200;

// First sample at or after `ms` ms past the event's start, within [0, n].
std::int64_t sampleAt(std::int64_t ms, std::int64_t hz, std::int64_t n) {
    if (ms <= 0)
        return 0;
    return std::min(n, (ms * hz + 999) / 1000);
}

// The event's samples [from, to), its frames cut to them and its start moved to the first.
LoggerEvent slice(const LoggerEvent& e, std::int64_t from, std::int64_t to, std::int64_t hz,
                  std::int64_t bpf) {
    LoggerEvent out;
    out.startTime = e.startTime + from * 1000 / hz;
    for (const LoggerEvent::Frame& f : e.frames) {
        const std::int64_t a = std::max(from, f.offset);
        const std::int64_t b = std::min(to, f.offset + f.samples);
        if (b <= a)
            continue;
        out.frames.push_back(LoggerEvent::Frame{f.filePos + (a - f.offset) * bpf, b - a, out.nofSamples});
        out.nofSamples += b - a;
    }
    return out;
}

}  // namespace

std::int64_t samplesDuration(const LoggerEvent& event, const EventInfo& info) {
    const std::int64_t hz = wave_axis::wholeHertz(info.samplingRate.f10);
    return hz == 0 ? 0 : event.nofSamples * 1000 / hz;
}

void cutRanges(std::vector<LoggerEvent>& events, const RangeList& ranges, const EventInfo& info) {
    const std::int64_t hz = wave_axis::wholeHertz(info.samplingRate.f10);
    const std::int64_t bpf = info.getFrameSize();
    if (hz == 0 || bpf < 1)
        return;
    for (std::size_t r = 0; r + 1 < ranges.size(); r += 2) {
        const std::int64_t first = ranges[r];
        const std::int64_t last = ranges[r + 1];
        std::vector<LoggerEvent> kept;
        for (const LoggerEvent& e : events) {
            const std::int64_t n = std::max<std::int64_t>(0, e.nofSamples);
            const std::int64_t a = sampleAt(first - e.startTime, hz, n);
            const std::int64_t b = sampleAt(last + 1 - e.startTime, hz, n);
            if (b <= a) {
                kept.push_back(e);
                continue;
            }
            if (a > 0)
                kept.push_back(slice(e, 0, a, hz, bpf));
            if (b < n)
                kept.push_back(slice(e, b, n, hz, bpf));
        }
        events = std::move(kept);
    }
}

bool addEventsMarker(LoggerMarkers& markers, std::vector<LoggerEvent>& events, const EventInfo& info,
                     std::int64_t axisStart, ParserEvents* owner) {
    const auto n = static_cast<std::int64_t>(events.size());
    if (n == 0)
        return true;
    const std::int64_t every = std::max<std::int64_t>(1, n / progressSteps);
    events.front().startTime = std::max(events.front().startTime, axisStart);
    for (std::int64_t i = 0; i < n; ++i) {
        const LoggerEvent& e = events[static_cast<std::size_t>(i)];
        markers.addTransition(eventsMarker, eventsMarkerType, e.startTime, true);
        markers.addTransition(eventsMarker, eventsMarkerType, e.startTime + samplesDuration(e, info) - 1,
                              false);
        if (owner != nullptr && i > 0 && i % every == 0 && !owner->progressCount(i, n))
            return false;
    }
    return true;
}

}  // namespace logger_events

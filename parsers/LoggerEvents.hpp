#pragma once
// The events of a logger body after its record loop: their lengths, the cut of stretches of time out
// of them, and the events marker (marker 13) built from them.
//
// The samples of a frame lie `frameSamplesOffset` bytes after the frame's recorded position (the
// payload's first four bytes are no samples), one sample frame of EventInfo::getFrameSize bytes each.

#include <cstdint>
#include <vector>

#include "parsers/LoggerBodyReader.hpp"

class EventInfo;
class LoggerMarkers;
class ParserEvents;

namespace logger_events {

constexpr std::int64_t frameSamplesOffset = 4;
constexpr std::int32_t eventsMarker = 13;
constexpr std::int32_t eventsMarkerType = 1;

// Length of an event's samples in ms: samples × 1000 / the rate in whole hertz; 0 without a rate.
std::int64_t samplesDuration(const LoggerEvent& event, const EventInfo& info);

// Removes from every event the samples that lie inside one of the closed ranges (flat first/last
// pairs, ms); an event may become two, an event left without samples goes. Frames keep pointing at
// their remaining samples.
void cutRanges(std::vector<LoggerEvent>& events, const RangeList& ranges, const EventInfo& info);

// Marker 13 over every event: "on" at its start, "off" at its last ms. The first event starts no
// earlier than `axisStart`. `owner`, when given, hears the progress about every 1/200 of the events;
// false when it cancels.
bool addEventsMarker(LoggerMarkers& markers, std::vector<LoggerEvent>& events, const EventInfo& info,
                     std::int64_t axisStart, ParserEvents* owner);

}  // namespace logger_events

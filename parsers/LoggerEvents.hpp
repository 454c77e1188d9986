#pragma once
// The events marker (marker 13) built from the events of a logger body after its record loop.
//
// The samples of an event frame lie `frameSamplesOffset` bytes after its payload's start (the
// payload's first four bytes are no samples), one sample frame of EventInfo::getFrameSize bytes each;
// the events' frames point at the samples themselves.

#include <cstdint>

class EventInfo;
class EventsManager;
class LoggerMarkers;
class ParserEvents;

namespace logger_events {

constexpr std::int64_t frameSamplesOffset = 4;
constexpr std::int32_t eventsMarker = 13;
constexpr std::int32_t eventsMarkerType = 1;

// Marker 13 over every event: "on" at its start, "off" at its last ms. The first event starts no
// earlier than `axisStart`. `owner`, when given, hears the progress about every 1/200 of the events;
// false when it cancels.
bool addEventsMarker(LoggerMarkers& markers, EventsManager& events, const EventInfo& info,
                     std::int64_t axisStart, ParserEvents* owner);

}  // namespace logger_events

#include "parsers/LoggerEvents.hpp"

#include <algorithm>

#include "core/types/EventInfo.hpp"
#include "core/types/EventsManager.hpp"
#include "parsers/LoggerMarkers.hpp"
#include "parsers/ParserEvents.hpp"

namespace logger_events {

namespace {

constexpr std::int64_t progressSteps = 200;

}  // namespace

bool addEventsMarker(LoggerMarkers& markers, EventsManager& events, const EventInfo& info,
                     std::int64_t axisStart, ParserEvents* owner) {
    const std::int64_t n = events.getCount();
    if (n == 0)
        return true;
    const std::int64_t every = std::max<std::int64_t>(1, n / progressSteps);
    EventData& first = events.getFirstEvent();
    first.setStartTime(std::max(first.getStartTime(), DateTimeSpan(axisStart)));
    std::int64_t i = 0;
    for (const EventData& e : events) {
        const std::int64_t start = e.getStartTime().GetTotalMilliseconds();
        markers.addTransition(eventsMarker, eventsMarkerType, start, true);
        markers.addTransition(eventsMarker, eventsMarkerType,
                              start + e.getDuration(info).GetTotalMilliseconds() - 1, false);
        if (owner != nullptr && i > 0 && i % every == 0 && !owner->progressCount(i, n))
            return false;
        ++i;
    }
    return true;
}

}  // namespace logger_events

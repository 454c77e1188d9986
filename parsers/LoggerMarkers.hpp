#pragma once
// The markers a logger body gives, as the markers manager of the parse: marker words, alarm and
// block markers switch markers on and off at points of the logger's time line; an "on" opens a span
// unless one is open, an "off" closes the open span. After the body they become marker sequences
// (LoggerBodyReader::addLoggerMarkers).

#include <cstdint>
#include <vector>

#include "core/results/MarkersManager.hpp"

class LoggerMarkers : public MarkersManager {
public:
    // The marker of the transition; an "off" for a marker not yet made makes none and answers null.
    MarkerInfo* addTransition(std::int32_t markerNo, std::int32_t markerType, std::int64_t time, bool on) {
        return addPoint(markerNo, markerType, DateTimeSpan(time), on);
    }
    // Adds closed ranges (flat first/last pairs), making the marker when there is one.
    MarkerInfo* addRanges(std::int32_t markerNo, std::int32_t markerType,
                          const std::vector<std::int64_t>& pairs);
    // Ends every open span at `lastMs`, or at its begin when that is later.
    void closeOpenMarkers(std::int64_t lastMs) { closeOpenSpans(DateTimeSpan(lastMs)); }

    // The marker with this number and type; null when there is none.
    const MarkerInfo* find(std::int32_t markerNo, std::int32_t markerType = 0) const;
    bool isOpen(std::int32_t markerNo, std::int32_t markerType = 0) const {
        const MarkerInfo* m = find(markerNo, markerType);
        return m && MarkersManager::isOpen(markerNo);
    }
};

#pragma once
// The working list of markers of one parse or one user action: markers in the order they were added,
// told apart by their number (a look-up takes the first entry with that number). A marker's spans grow
// from start and end points: a start opens the span (time, -1), an end closes the open span.

#include <cstdint>
#include <list>

#include "core/base/DateTimeSpan.hpp"
#include "core/types/MarkerInfo.hpp"

class MarkerSequence;

class MarkersManager {
public:
    using List = std::list<MarkerInfo>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    // Appends a copy; with `renumber` the copy gets the next free automatic number (65536 or more,
    // above every number in the list).
    MarkerInfo& add(const MarkerInfo& marker, bool renumber);
    // A start point opens a span (making the marker, with this type, when there is none) unless the
    // last span is open; an end point closes the open last span. An end point for a marker not in the
    // list answers null; an end before the open span's begin drops that span, which covers nothing.
    MarkerInfo* addPoint(std::int32_t markerNo, std::int32_t markerType, DateTimeSpan time, bool start);
    // Takes over the marker of a sequence: added when its number is new, else it replaces the entry.
    MarkerInfo& mergeFrom(const MarkerSequence& sequence);
    // Ends every open last span at `time`, or at its begin when that is later.
    void closeOpenSpans(DateTimeSpan time);

    iterator find(std::int32_t markerNo);
    const_iterator find(std::int32_t markerNo) const;
    // Gives the entry another number and type.
    iterator renumber(std::int32_t markerNo, std::int32_t newNo, std::int32_t newType);
    // Moves the first span holding `time` so that it ends at `newEnd`, keeping its length.
    bool moveSpan(std::int32_t markerNo, DateTimeSpan time, DateTimeSpan newEnd);
    // Replaces the entry with the marker's number.
    bool update(const MarkerInfo& marker);

    bool isOpen(std::int32_t markerNo) const;

    iterator begin() { return markers.begin(); }
    iterator end() { return markers.end(); }
    const_iterator begin() const { return markers.begin(); }
    const_iterator end() const { return markers.end(); }
    std::size_t size() const { return markers.size(); }
    bool empty() const { return markers.empty(); }
    void clear() { markers.clear(); }

private:
    List markers;
};

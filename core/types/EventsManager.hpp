#pragma once
// The recorded events of one measurement, in the order they were added. The parsers add them in the
// order of their start times, so the list is in time order, which the look-ups rely on. Every
// conversion takes the recording format (EventInfo) as an argument, as EventData does.

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/types/EventData.hpp"

class EventInfo;
class ProgressHandler;

class EventsManager {
public:
    using List = std::list<EventData>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    // Modes of cutRanges.
    static constexpr int cutRemove = 0;  // the ranges go from every event, later sound moves earlier
    static constexpr int cutSplit = 1;   // every event is split around each range; nothing moves

    EventsManager() = default;
    EventsManager(const EventsManager&) = default;
    EventsManager(EventsManager&&) = default;
    EventsManager& operator=(const EventsManager&) = default;
    EventsManager& operator=(EventsManager&&) = default;
    virtual ~EventsManager() = default;

    bool operator==(const EventsManager& o) const { return events == o.events; }

    // Appends a copy numbered after the last event. An event that starts before the last one ends
    // loses the whole frames that begin inside the overlap and starts at the last one's end (with no
    // frames when all of it overlaps).
    EventData& addEvent(const EventData& event, const EventInfo& format);
    void clear() { events.clear(); }
    // Every event starts `d` later.
    void shift(DateTimeSpan d) {
        for (EventData& e : events)
            e.setStartTime(e.getStartTime() + d);
    }
    int getCount() const { return static_cast<int>(events.size()); }
    bool isEmpty() const { return events.empty(); }
    // The list must not be empty.
    EventData& getFirstEvent() { return events.front(); }
    const EventData& getFirstEvent() const { return events.front(); }
    EventData& getLastEvent() { return events.back(); }
    const EventData& getLastEvent() const { return events.back(); }
    // Moves the last event out; false when there is none.
    bool takeLastEvent(EventData& out);

    iterator begin() { return events.begin(); }
    iterator end() { return events.end(); }
    const_iterator begin() const { return events.begin(); }
    const_iterator end() const { return events.end(); }
    const List& getEvents() const { return events; }

    // ---- Look-ups: a position in the list, or end() -----------------------------------------
    const_iterator findEventById(std::int32_t eventNo) const;
    // The first event that holds t.
    const_iterator findEventAt(DateTimeSpan t, const EventInfo& format) const;
    // The event holding t, else the nearer of its neighbours (the earlier one at equal distance).
    const_iterator findNearestEvent(DateTimeSpan t, const EventInfo& format) const;
    // The event after the one at t; past the last event, the last one. `lastTarget`, the target of
    // the jump before, steps over events that start no later than it.
    const_iterator findNextEvent(DateTimeSpan t, const EventInfo& format,
                                 std::optional<DateTimeSpan> lastTarget = std::nullopt) const;
    // The event before the one at t; before the first event, the first one. `lastTarget` steps back
    // over events that start no earlier than it.
    const_iterator findPreviousEvent(DateTimeSpan t, const EventInfo& format,
                                     std::optional<DateTimeSpan> lastTarget = std::nullopt) const;

    // ---- Editing ---------------------------------------------------------------------------------
    // Cuts the ranges (flat (from, to) pairs; each removes up to `to` + step) out of the events:
    // cutRemove takes them out of every event (an event left without sound goes), cutSplit splits
    // every event around each range in whole frames. Any other mode changes nothing but the
    // numbering. Afterwards the events are numbered 1, 2, 3 ... in list order. `progress` gets the
    // text "Deleting logger events (i/n)..." per event (mode 0, from 1) or per range (mode 1, from 0).
    void cutRanges(const std::vector<DateTimeSpan>& ranges, const EventInfo& format, DateTimeSpan step,
                   int mode, ProgressHandler* progress = nullptr);

private:
    template <class Archive>
    friend void serialize(Archive& ar, EventsManager& value, const unsigned version);

    List events;
};

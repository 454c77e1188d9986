#pragma once
// The marker transitions a logger body gives: for each (marker number, kind) one MarkerInfo whose
// time ranges grow as "on" and "off" transitions arrive. An "on" opens a range unless one is open;
// an "off" closes the open range at its time. The marker sequences are made from these after the body.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/types/MarkerInfo.hpp"

class LoggerMarkers {
public:
    using Key = std::pair<std::int32_t, std::int32_t>;  // marker number, marker kind

    // The marker of the transition; an "off" for a marker not yet made makes none and answers null.
    MarkerInfo* addTransition(std::int32_t markerNo, std::int32_t markerType, std::int64_t time, bool on);
    // Adds closed ranges (flat first/last pairs), making the marker when there is one.
    MarkerInfo* addRanges(std::int32_t markerNo, std::int32_t markerType,
                          const std::vector<std::int64_t>& pairs);
    // Ends every open range at `lastMs`.
    void closeOpenMarkers(std::int64_t lastMs);
    // Takes over a marker of an earlier part, so that its transitions continue it.
    void addExisting(const MarkerInfo& marker);

    const MarkerInfo* find(std::int32_t markerNo, std::int32_t markerType = 0) const;
    bool isOpen(std::int32_t markerNo, std::int32_t markerType = 0) const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    // Every marker, by number and kind.
    std::vector<const MarkerInfo*> all() const;

private:
    struct Entry {
        MarkerInfo info;
        std::optional<std::int64_t> openSince;
    };
    std::map<Key, Entry> entries_;
};

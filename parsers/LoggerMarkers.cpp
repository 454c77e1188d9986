#include "parsers/LoggerMarkers.hpp"

MarkerInfo* LoggerMarkers::addTransition(std::int32_t markerNo, std::int32_t markerType, std::int64_t time,
                                         bool on) {
    const Key key(markerNo, markerType);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (!on)
            return nullptr;
        it = entries_.emplace(key, Entry{}).first;
        it->second.info.markerNo = markerNo;
        it->second.info.markerType = markerType;
    }
    Entry& e = it->second;
    if (on) {
        if (!e.openSince)
            e.openSince = time;
    } else if (e.openSince) {
        // A level channel switched off right where it came on spans nothing and leaves no range.
        if (time >= *e.openSince) {
            e.info.push_back(DateTimeSpan(*e.openSince));
            e.info.push_back(DateTimeSpan(time));
        }
        e.openSince.reset();
    }
    return &e.info;
}

MarkerInfo* LoggerMarkers::addRanges(std::int32_t markerNo, std::int32_t markerType,
                                     const std::vector<std::int64_t>& pairs) {
    if (pairs.size() < 2)
        return nullptr;
    const Key key(markerNo, markerType);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(key, Entry{}).first;
        it->second.info.markerNo = markerNo;
        it->second.info.markerType = markerType;
    }
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        it->second.info.add(DateTimeSpan(pairs[i]), DateTimeSpan(pairs[i + 1]));
    return &it->second.info;
}

void LoggerMarkers::closeOpenMarkers(std::int64_t lastMs) {
    for (auto& [key, e] : entries_) {
        if (!e.openSince)
            continue;
        if (lastMs >= *e.openSince) {
            e.info.push_back(DateTimeSpan(*e.openSince));
            e.info.push_back(DateTimeSpan(lastMs));
        }
        e.openSince.reset();
    }
}

void LoggerMarkers::addExisting(const MarkerInfo& marker) {
    const Key key(marker.markerNo, marker.markerType);
    if (entries_.count(key) == 0)
        entries_.emplace(key, Entry{marker, std::nullopt});
}

const MarkerInfo* LoggerMarkers::find(std::int32_t markerNo, std::int32_t markerType) const {
    const auto it = entries_.find(Key(markerNo, markerType));
    return it == entries_.end() ? nullptr : &it->second.info;
}

bool LoggerMarkers::isOpen(std::int32_t markerNo, std::int32_t markerType) const {
    const auto it = entries_.find(Key(markerNo, markerType));
    return it != entries_.end() && it->second.openSince.has_value();
}

std::vector<const MarkerInfo*> LoggerMarkers::all() const {
    std::vector<const MarkerInfo*> out;
    for (const auto& [key, e] : entries_)
        out.push_back(&e.info);
    return out;
}

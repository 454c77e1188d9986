#include "core/results/MarkersManager.hpp"

#include <algorithm>

#include "core/results/MarkerSequence.hpp"

namespace {

constexpr std::int32_t firstAutomaticNo = 65536;

bool lastSpanOpen(const MarkerInfo& m) {
    return m.size() >= 2 && m.back().span < 0;
}

}  // namespace

MarkerInfo& MarkersManager::add(const MarkerInfo& marker, bool renumber) {
    markers.push_back(marker);
    MarkerInfo& added = markers.back();
    if (renumber) {
        std::int32_t next = firstAutomaticNo;
        for (auto it = markers.begin(); std::next(it) != markers.end(); ++it) {
            if (it->markerNo >= next)
                next = it->markerNo + 1;
        }
        added.markerNo = next;
    }
    return added;
}

MarkerInfo* MarkersManager::addPoint(std::int32_t markerNo, std::int32_t markerType, DateTimeSpan time,
                                     bool start) {
    auto it = find(markerNo);
    if (it == markers.end()) {
        if (!start)
            return nullptr;
        markers.emplace_back();
        it = std::prev(markers.end());
        it->markerNo = markerNo;
        it->markerType = markerType;
    }
    MarkerInfo& m = *it;
    if (start) {
        if (!lastSpanOpen(m)) {
            m.push_back(time);
            m.push_back(DateTimeSpan(-1));
        }
    } else if (lastSpanOpen(m)) {
        if (time < m[m.size() - 2]) {
            m.resize(m.size() - 2);
        } else {
            m.back() = time;
        }
    }
    return &m;
}

MarkerInfo& MarkersManager::mergeFrom(const MarkerSequence& sequence) {
    const MarkerInfo& marker = sequence.marker();
    auto it = find(marker.markerNo);
    if (it == markers.end()) {
        markers.push_back(marker);
        it = std::prev(markers.end());
    } else {
        *it = marker;
    }
    it->flags = marker.flags;
    return *it;
}

void MarkersManager::closeOpenSpans(DateTimeSpan time) {
    for (MarkerInfo& m : markers) {
        if (lastSpanOpen(m))
            m.back() = std::max(time, m[m.size() - 2]);
    }
}

MarkersManager::iterator MarkersManager::find(std::int32_t markerNo) {
    return std::find_if(markers.begin(), markers.end(),
                        [&](const MarkerInfo& m) { return m.markerNo == markerNo; });
}

MarkersManager::const_iterator MarkersManager::find(std::int32_t markerNo) const {
    return std::find_if(markers.begin(), markers.end(),
                        [&](const MarkerInfo& m) { return m.markerNo == markerNo; });
}

MarkersManager::iterator MarkersManager::renumber(std::int32_t markerNo, std::int32_t newNo,
                                                  std::int32_t newType) {
    auto it = find(markerNo);
    if (it != markers.end()) {
        it->markerNo = newNo;
        it->markerType = newType;
    }
    return it;
}

bool MarkersManager::moveSpan(std::int32_t markerNo, DateTimeSpan time, DateTimeSpan newEnd) {
    auto it = find(markerNo);
    if (it == markers.end())
        return false;
    MarkerInfo& m = *it;
    for (std::size_t i = 0; i + 1 < m.size(); i += 2) {
        const DateTimeSpan begin = m[i];
        const DateTimeSpan end = m[i + 1];
        if (begin <= time && time <= end) {
            const DateTimeSpan length = end - begin;
            m.subtract(begin, end);
            m.add(newEnd - length, newEnd);
            return true;
        }
    }
    return false;
}

bool MarkersManager::update(const MarkerInfo& marker) {
    auto it = find(marker.markerNo);
    if (it == markers.end())
        return false;
    *it = marker;
    return true;
}

bool MarkersManager::isOpen(std::int32_t markerNo) const {
    const auto it = find(markerNo);
    return it != markers.end() && lastSpanOpen(*it);
}

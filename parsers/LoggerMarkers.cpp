#include "parsers/LoggerMarkers.hpp"

#include <iterator>

MarkerInfo* LoggerMarkers::addRanges(std::int32_t markerNo, std::int32_t markerType,
                                     const std::vector<std::int64_t>& pairs) {
    if (pairs.size() < 2)
        return nullptr;
    auto it = MarkersManager::find(markerNo);
    if (it == end()) {
        MarkerInfo m;
        m.markerNo = markerNo;
        m.markerType = markerType;
        add(m, false);
        it = std::prev(end());
    }
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        it->add(DateTimeSpan(pairs[i]), DateTimeSpan(pairs[i + 1]));
    return &*it;
}

const MarkerInfo* LoggerMarkers::find(std::int32_t markerNo, std::int32_t markerType) const {
    const auto it = MarkersManager::find(markerNo);
    return it == end() || it->markerType != markerType ? nullptr : &*it;
}

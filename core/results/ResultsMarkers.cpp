// The container's marker sequences.
#include <algorithm>

#include "core/results/Results.hpp"

MarkerSequence* Results::addMarkerSequence(const MarkerInfo& marker, const SettingsInfo* settings,
                                           const SeqCommon* axis, bool calculated) {
    markerSequences.emplace_back(marker, axis, settings, false, calculated);
    return &markerSequences.back();
}

MarkerSequence* Results::findMarkerSequence(std::int32_t markerNo) {
    const auto it = std::find_if(markerSequences.begin(), markerSequences.end(),
                                 [&](const MarkerSequence& s) { return s.hasMarkerNo(markerNo); });
    return it == markerSequences.end() ? nullptr : &*it;
}

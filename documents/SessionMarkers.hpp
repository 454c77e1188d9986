#pragma once
// The arithmetic of a session's user markers and reference curves, kept apart from the document so
// that it is checked on its own.
//
// Marker times come from views as offsets from the start of the file in seconds, in (start, end)
// pairs. They become milliseconds rounded half up, and every start moves 1 ms later, so that a range
// that ends where the next begins does not share its first millisecond.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/TimeRange.hpp"

// What a view gives for a new user marker.
struct MarkerDescription {
    static constexpr std::int32_t pointMarkerKind = 6;

    std::wstring name;  // empty: the marker's own name
    // Stored with the marker as its colour (the marker's 8-byte optional colour value).
    std::optional<std::uint32_t> predefinedColor;
    std::int32_t kind = 0;         // 6: a point marker
    std::optional<double> period;  // seconds: the ranges are cut into pieces of this length
    bool dropShorterRest = false;  // with a period: drop the last, shorter piece
    // The event source whose events the marker's ranges are linked to; the session keeps no event
    // sources yet, so nothing is linked.
    std::optional<std::int32_t> eventSource;
};

// floor(seconds x 1000 + 0.5).
std::int64_t markerMilliseconds(double seconds);

// Pairs of seconds as millisecond pairs with the starts moved 1 ms later; an odd last time is dropped.
TimeRange markerRangesOf(const std::vector<double>& times);

// The ranges of a new marker: for a point marker every range ends one `pointStepMs` after its start
// (before the starts move); with a period (of 1 ms or more) each range is cut into pieces.
TimeRange newMarkerRanges(const std::vector<double>& times, const MarkerDescription& description,
                          std::int64_t pointStepMs);

// One reference curve: its number (NR n, NC n), the first band's centre frequency and the band values.
struct ReferenceCurve {
    int number = 0;
    double firstBandHz = 0;
    std::vector<double> values;
};

// NR 0, NR 10, ..., NR 130: nine octave bands from 31.5 Hz.
std::vector<ReferenceCurve> noiseRatingCurves();
// NC 15, NC 20, ..., NC 70: ten octave bands from 16 Hz when `from16Hz`, else eight from 63 Hz.
std::vector<ReferenceCurve> noiseCriterionCurves(bool from16Hz);

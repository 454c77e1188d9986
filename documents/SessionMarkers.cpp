#include "documents/SessionMarkers.hpp"

#include <cmath>

std::int64_t markerMilliseconds(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds * 1000.0 + 0.5));
}

namespace {

std::vector<DateTimeSpan> millisecondPairs(const std::vector<double>& times) {
    std::vector<DateTimeSpan> pairs;
    for (std::size_t i = 0; i + 1 < times.size(); i += 2) {
        pairs.emplace_back(markerMilliseconds(times[i]));
        pairs.emplace_back(markerMilliseconds(times[i + 1]));
    }
    return pairs;
}

TimeRange startsMovedUp(const std::vector<DateTimeSpan>& pairs) {
    TimeRange ranges;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        ranges.push_back(pairs[i] + DateTimeSpan(1));
        ranges.push_back(pairs[i + 1]);
    }
    return ranges;
}

}  // namespace

TimeRange markerRangesOf(const std::vector<double>& times) {
    return startsMovedUp(millisecondPairs(times));
}

TimeRange newMarkerRanges(const std::vector<double>& times, const MarkerDescription& description,
                          std::int64_t pointStepMs) {
    std::vector<DateTimeSpan> pairs = millisecondPairs(times);
    if (description.kind == MarkerDescription::pointMarkerKind)
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
            pairs[i + 1] = pairs[i] + DateTimeSpan(pointStepMs);
    TimeRange ranges = startsMovedUp(pairs);
    if (!description.period)
        return ranges;
    const std::int64_t period = markerMilliseconds(*description.period);
    if (period < 1)
        return ranges;
    TimeRange pieces;
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        // Pieces of `period` ms: [s, s + period - 1], the next starting right after.
        const std::int64_t end = ranges[i + 1].GetTotalMilliseconds();
        for (std::int64_t s = ranges[i].GetTotalMilliseconds(); s <= end; s += period) {
            const std::int64_t e = s + period - 1;
            if (e > end && description.dropShorterRest)
                break;
            pieces.push_back(DateTimeSpan(s));
            pieces.push_back(DateTimeSpan(e > end ? end : e));
        }
    }
    return pieces;
}

namespace {

double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

}  // namespace

std::vector<ReferenceCurve> noiseRatingCurves() {
    // Level at NR 0 and slope of each octave band, 31.5 Hz to 8 kHz.
    static constexpr double level0[9] = {55.4, 35.4, 22.0, 12.0, 4.2, 0.0, -3.5, -6.1, -8.0};
    static constexpr double slope[9] = {0.681, 0.790, 0.870, 0.930, 0.974, 1.000, 1.015, 1.025, 1.030};
    std::vector<ReferenceCurve> curves;
    for (int nr = 0; nr <= 130; nr += 10) {
        ReferenceCurve c{nr, 31.5, {}};
        for (int b = 0; b < 9; ++b)
            c.values.push_back(roundHalfUp(nr * slope[b] + level0[b]));
        curves.push_back(std::move(c));
    }
    return curves;
}

std::vector<ReferenceCurve> noiseCriterionCurves(bool from16Hz) {
    // Straight lines through the tabulated NC 15 and NC 70 values of each octave band, 16 Hz to 8 kHz.
    static constexpr double nc15[10] = {62, 52, 47, 36, 29, 22, 17, 14, 12, 11};
    static constexpr double nc70[10] = {90, 89, 83, 79, 75, 72, 71, 70, 69, 68};
    const int first = from16Hz ? 0 : 2;
    std::vector<ReferenceCurve> curves;
    for (int nc = 15; nc <= 70; nc += 5) {
        ReferenceCurve c{nc, from16Hz ? 16.0 : 63.0, {}};
        for (int b = first; b < 10; ++b) {
            const double slope = (nc70[b] - nc15[b]) / 55.0;
            const double offset = nc15[b] - 15.0 * slope;
            c.values.push_back(roundHalfUp(nc * slope + offset));
        }
        curves.push_back(std::move(c));
    }
    return curves;
}

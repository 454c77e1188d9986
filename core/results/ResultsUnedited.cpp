// Deleting logger ranges from every sequence of a Results container, and going back to the data as
// read. Sequences may share a time axis: each axis is cut once.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/results/ResultsUnedited.hpp"
#include "core/types/SettingsInfo.hpp"

using namespace results_edit;

namespace {

constexpr std::int32_t untouchedMarkerType = 4;
constexpr std::int32_t cutMarkerType = 7;

struct Cancelled {};

// The axes of the sequences, each once, in visit order, with the record size of the first sequence
// met on it. Marker sequences are handled on their own.
struct AxisWalk {
    std::set<const SeqCommon*> seen;
    std::vector<std::pair<SeqCommon*, std::uint32_t>> axes;

    void add(SeqCommon* axis, std::uint32_t recordSize) {
        if (axis && seen.insert(axis).second)
            axes.emplace_back(axis, recordSize);
    }

    bool operator()(MarkerSequence&) { return true; }
    template <class T>
    bool operator()(T& element) {
        if constexpr (requires {
                          element.getSeqCommon();
                          element.getDataAccess();
                          element.backupSeqCommon();
                      }) {
            // Before the first cut the sequence keeps its own axis as read.
            element.backupSeqCommon();
            const SequenceDataAccess* access = element.getDataAccess();
            add(element.getSeqCommon(), access ? access->getRecordSize() : 0u);
        }
        return true;
    }
};

// Every sequence but the markers', which are restored on their own.
template <class F>
struct EverySequence {
    F f;
    bool operator()(MarkerSequence&) { return true; }
    template <class T>
    bool operator()(T& element) {
        if constexpr (requires {
                          element.restoreSeqCommon();
                          element.clearValueEdits();
                      })
            f(element);
        return true;
    }
};

// Mode 3: the ranges inside the measurement, and those at its start or end (cut closing up).
void splitEdgeRanges(const std::vector<DateTimeSpan>& ranges, DateTimeSpan duration,
                     std::vector<DateTimeSpan>& inner, std::vector<DateTimeSpan>& edge) {
    inner = ranges;
    edge.clear();
    if (ranges.size() < 2 || (ranges.front().span >= 2 && ranges.back() < duration))
        return;
    if (inner.front().span < 2) {
        inner.erase(inner.begin(), inner.begin() + 2);
        edge.insert(edge.end(), ranges.begin(), ranges.begin() + 2);
    }
    if (inner.size() > 1 && inner.back() >= duration) {
        inner.erase(inner.end() - 2, inner.end());
        edge.insert(edge.end(), ranges.end() - 2, ranges.end());
    }
}

std::vector<std::int64_t> milliseconds(const std::vector<DateTimeSpan>& ranges) {
    std::vector<std::int64_t> ms;
    ms.reserve(ranges.size());
    for (DateTimeSpan t : ranges)
        ms.push_back(t.span);
    return ms;
}

// The events and the part-file markers follow the cut of the time line. The ranges are closed
// millisecond ranges, as the axes take them, so the events are cut with a step of 1 ms: each range
// then removes exactly its own length from them, as from the data.
void cutEventsAndFileNameMarkers(Results& results, const SettingsInfo* settings, std::int32_t mode,
                                 const std::vector<DateTimeSpan>& all, const std::vector<DateTimeSpan>& inner,
                                 const std::vector<DateTimeSpan>& edge) {
    if (!results.orgEventsManager)
        results.orgEventsManager = results.eventsManager;
    if (!results.orgFileNameMarkersManager)
        results.orgFileNameMarkersManager = results.fileNameMarkersManager;
    if (!results.orgWaveNameMarkersManager)
        results.orgWaveNameMarkersManager = results.waveNameMarkersManager;

    const auto cutAll = [&](const std::vector<DateTimeSpan>& ranges, std::int32_t m) {
        if (settings)
            results.eventsManager.cutRanges(ranges, settings->deviceInfo.eventInfo, DateTimeSpan(1), m);
        const std::vector<std::int64_t> ms = milliseconds(ranges);
        results.fileNameMarkersManager.cut(ms, m);
        results.waveNameMarkersManager.cut(ms, m);
    };
    if (mode != 3) {
        cutAll(all, mode);
        return;
    }
    if (!inner.empty())
        cutAll(inner, 1);
    if (!edge.empty())
        cutAll(edge, 0);
}

void cutAxis(SeqCommon& axis, std::uint32_t recordSize, std::int32_t mode,
             const std::vector<DateTimeSpan>& all, const std::vector<DateTimeSpan>& inner,
             const std::vector<DateTimeSpan>& edge) {
    if (mode != 3) {
        axis.cut(all, recordSize, mode == 0 ? SeqCommon::cutCloseUp : SeqCommon::cutKeepTimeline, false);
        return;
    }
    if (!inner.empty())
        axis.cut(inner, recordSize, SeqCommon::cutKeepTimeline, false);
    if (!edge.empty())
        axis.cut(edge, recordSize, SeqCommon::cutCloseUp, false);
}

}  // namespace

bool deleteLoggerRanges(Results& results, const TimeRange& ranges, const SettingsInfo* settings,
                        const std::vector<std::pair<SeqCommon*, std::uint32_t>>& fileAxes, std::int32_t mode,
                        DeleteProgress* progress) {
    const std::vector<DateTimeSpan> all(ranges.begin(), ranges.end());
    if (all.size() < 2)
        return true;

    AxisWalk walk;
    for (const auto& [axis, recordSize] : fileAxes)
        walk.add(axis, recordSize);
    results.forEachSequence(walk);
    SeqCommon* mainAxis = walk.axes.empty() ? nullptr : walk.axes.front().first;

    std::vector<DateTimeSpan> inner;
    std::vector<DateTimeSpan> edge;
    if (mode == 3)
        splitEdgeRanges(all, mainAxis ? mainAxis->getDuration() : DateTimeSpan(), inner, edge);

    std::vector<MarkerSequence*> cutMarkers;
    for (MarkerSequence& m : results.markerSequences) {
        const std::int32_t type = m.marker().markerType;
        if (type == untouchedMarkerType || (mode != 0 && type == cutMarkerType))
            continue;
        if (m.getTimeAxis() && !walk.seen.count(m.getTimeAxis().get()))
            cutMarkers.push_back(&m);
    }

    // Everything the cut changes, so that a cancel or a failure leaves it as it was.
    std::vector<std::pair<SeqCommon*, SeqCommon>> axesBefore;
    for (const auto& entry : walk.axes)
        axesBefore.emplace_back(entry.first, *entry.first);
    std::vector<std::pair<MarkerSequence*, std::pair<SeqCommon, MarkerInfo>>> markersBefore;
    markersBefore.reserve(cutMarkers.size());
    for (MarkerSequence* m : cutMarkers)
        markersBefore.push_back({m, {*m->getTimeAxis(), m->marker()}});

    const std::size_t total = walk.axes.size() + cutMarkers.size();
    std::size_t done = 0;
    const auto step = [&] {
        ++done;
        if (progress && !progress->setPos(static_cast<int>(done * 100 / std::max<std::size_t>(total, 1))))
            throw Cancelled{};
    };
    try {
        for (const auto& [axis, recordSize] : walk.axes) {
            if (axis->getRecsCount() > 0)
                cutAxis(*axis, recordSize, mode, all, inner, edge);
            step();
        }
        for (MarkerSequence* m : cutMarkers) {
            m->backupSeqCommon();
            SeqCommon& axis = *m->getTimeAxis();
            cutAxis(axis, 1, mode, all, inner, edge);
            std::vector<DateTimeSpan> spans;
            axis.getPeriodRanges(spans, true);
            MarkerInfo& marker = m->marker();
            marker.clear();
            marker.insert(marker.end(), spans.begin(), spans.end());
            step();
        }
    } catch (...) {
        for (auto& [axis, before] : axesBefore)
            *axis = before;
        for (auto& [m, before] : markersBefore) {
            *m->getTimeAxis() = before.first;
            m->marker() = before.second;
        }
        return false;
    }

    cutEventsAndFileNameMarkers(results, settings, mode, all, inner, edge);

    if (mode == 1 || mode == 3) {
        std::vector<DateTimeSpan> recorded = mode == 1 ? all : inner;
        // A leading stretch closed up: the inner ranges now lie that much earlier.
        if (mode == 3 && edge.size() > 1 && edge.front().span < 2) {
            const DateTimeSpan lead = edge[1] - edge[0] + DateTimeSpan(1);
            for (DateTimeSpan& t : recorded)
                t -= lead;
        }
        if (!recorded.empty()) {
            if (MarkerSequence* cut = results.findMarkerSequence(cutMarkerNo)) {
                MarkerInfo marker = cut->marker();
                marker.addAll(recorded);
                cut->setMarker(marker, mainAxis, false);
            } else if (MarkerSequence* made = results.addMarkerSequence(
                           MarkerInfo(cutMarkerNo, cutMarkerType, recorded), settings, mainAxis, true)) {
                results.addLatestCalcSeqInfo(*made->getInfo());
            }
        }
    }
    if (MarkerSequence* range = results.findMarkerSequence(dataRangeMarkerNo); range && mainAxis) {
        MarkerInfo marker = range->marker();
        std::vector<DateTimeSpan> whole;
        mainAxis->getTimeRange(whole);
        marker.clear();
        marker.insert(marker.end(), whole.begin(), whole.end());
        range->setMarker(marker, mainAxis, false);
    }
    return true;
}

void restoreUneditedData(Results& results) {
    auto restore = [](auto& seq) {
        seq.clearValueEdits();
        seq.restoreSeqCommon();
    };
    EverySequence<decltype(restore)> walk{restore};
    results.forEachSequence(walk);
    // The markers the edits made go; the others get their axes and spans as read.
    results.markerSequences.remove_if([](MarkerSequence& m) {
        return m.hasMarkerNo(rangeMarkerNo) ||
               (m.hasMarkerNo(cutMarkerNo) && m.marker().markerType == cutMarkerType);
    });
    for (MarkerSequence& m : results.markerSequences)
        m.restoreSeqCommon();
    // The events and part-file markers as they were before the first cut.
    const auto putBack = [](auto& current, auto& before) {
        if (before) {
            current = std::move(*before);
            before.reset();
        }
    };
    putBack(results.eventsManager, results.orgEventsManager);
    putBack(results.fileNameMarkersManager, results.orgFileNameMarkersManager);
    putBack(results.waveNameMarkersManager, results.orgWaveNameMarkersManager);
}

void shiftUncutMarkers(Results& results, DateTimeSpan d, const SeqCommon* baseAxis) {
    for (MarkerSequence& m : results.markerSequences) {
        if (m.marker().markerType != untouchedMarkerType)
            continue;
        MarkerInfo marker = m.marker();
        TimeRange moved;
        marker.forEachSpan([&](DateTimeSpan a, DateTimeSpan b) {
            if (b - d >= DateTimeSpan(1))
                moved.add(std::max(a - d, DateTimeSpan(1)), b - d);
        });
        static_cast<TimeRange&>(marker) = moved;
        m.setMarker(marker, baseAxis, false);
    }
}

// Time axes of the summary-results sequences of a Results container. Sequences may share an axis;
// each axis is changed once.
#include <numeric>
#include <set>

#include "core/results/Results.hpp"

namespace {

// Gathers the axes of the summary-results sequences, each once, in visit order, with the record size
// of the first sequence met on it and whether that one is a meteo sequence.
struct SRAxisWalk {
    struct Entry {
        SeqCommon* axis;
        std::uint32_t recordSize;
        bool meteo;
    };
    bool skipMeteo = false;
    std::set<const SeqCommon*> seen;
    std::vector<Entry> axes;

    template <class T>
    bool operator()(T& element) {
        if constexpr (requires {
                          element.getSeqCommon();
                          element.getInfo();
                          element.getDataAccess();
                      }) {
            const SeqInfo& info = *element.getInfo();
            SeqCommon* axis = element.getSeqCommon();
            if (info.resFlags != SeqInfo::summaryResultsFlag || !axis)
                return true;
            const bool meteo = info.resultType.getSimpleType() == meteoKind;
            if (skipMeteo && meteo)
                return true;
            if (seen.insert(axis).second) {
                const SequenceDataAccess* access = element.getDataAccess();
                axes.push_back({axis, access ? access->getRecordSize() : 0u, meteo});
            }
        }
        return true;
    }

    static constexpr std::int32_t meteoKind = 50;
};

std::vector<SRAxisWalk::Entry> srAxes(Results& results, bool skipMeteo) {
    SRAxisWalk walk;
    walk.skipMeteo = skipMeteo;
    results.forEachSequence(walk);
    return walk.axes;
}

}  // namespace

void Results::cutSRRanges(const std::vector<std::int64_t>& ranges, std::int32_t mode, bool keepPartial,
                          bool skipMeteo) {
    std::vector<DateTimeSpan> spans;
    spans.reserve(ranges.size());
    for (std::int64_t t : ranges)
        spans.emplace_back(t);
    for (const SRAxisWalk::Entry& e : srAxes(*this, skipMeteo))
        if (e.axis->getRecsCount() > 0)
            e.axis->cut(spans, e.recordSize, mode, keepPartial);
}

void Results::fitSRAxes(DateTimeSpan duration) {
    for (const SRAxisWalk::Entry& e : srAxes(*this, false)) {
        e.axis->normalizeStart();
        e.axis->recomputeDuration();
        e.axis->setDuration(duration, false);
    }
}

void Results::getSRStepAndDuration(DateTimeSpan& step, DateTimeSpan& total) {
    std::int64_t g = 0;
    std::int64_t longest = 0;
    for (const SRAxisWalk::Entry& e : srAxes(*this, false)) {
        for (const SeqPeriod& p : e.axis->getPeriods())
            if (p.recsCount > 0 && p.step.span > 0)
                g = std::gcd(g, p.step.span);
        longest = std::max(longest, e.axis->getDuration().span);
    }
    step = DateTimeSpan(std::max<std::int64_t>(g, 1));
    total = DateTimeSpan(longest);
}

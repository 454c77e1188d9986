// Time-axis walks of calculated sequences: runs of periods and the cut of the last span.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/engine/CalcSequence.hpp"

namespace {

// The first and last period of the run that holds `time`: periods follow each other without a break
// up to a period whose break is above zero. False when no period holds the time.
bool runAround(const SeqCommon& axis, const DateTimeSpan& time, int& first, int& last) {
    const std::vector<SeqPeriod>& periods = axis.getPeriods();
    const int at = axis.findPeriodByTime(time);
    if (at < 0 || at >= static_cast<int>(periods.size()))
        return false;
    first = at;
    while (first > 0 && periods[static_cast<std::size_t>(first - 1)].breakTime.span <= 0)
        --first;
    last = at;
    while (last + 1 < static_cast<int>(periods.size()) &&
           periods[static_cast<std::size_t>(last)].breakTime.span <= 0)
        ++last;
    return true;
}

}  // namespace

std::int64_t seqSegmentStartIndex(const SeqCommon& axis, const DateTimeSpan& time) {
    int first = 0;
    int last = 0;
    if (!runAround(axis, time, first, last))
        return -1;
    for (int i = first; i <= last; ++i) {
        const SeqPeriod& p = axis.getPeriods()[static_cast<std::size_t>(i)];
        if (p.recsCount > 0)
            return p.firstRec;
    }
    return -1;
}

std::int64_t seqSegmentEndIndex(const SeqCommon& axis, const DateTimeSpan& time) {
    int first = 0;
    int last = 0;
    if (!runAround(axis, time, first, last))
        return -1;
    for (int i = last; i >= first; --i) {
        const SeqPeriod& p = axis.getPeriods()[static_cast<std::size_t>(i)];
        if (p.recsCount > 0)
            return p.getLastIndex();
    }
    return -1;
}

std::int64_t seqDropLastSpan(SeqCommon& axis, const DateTimeSpan& span) {
    std::vector<SeqPeriod> periods = axis.getPeriods();
    auto lastFull =
        std::find_if(periods.rbegin(), periods.rend(), [](const SeqPeriod& p) { return p.recsCount > 0; });
    if (span.span <= 0 || lastFull == periods.rend())
        return 0;
    const DateTimeSpan cut = lastFull->getRecordsEnd() - span;
    std::int64_t dropped = 0;
    // Periods after the cut go whole; the one holding it keeps the records that start before it.
    while (!periods.empty()) {
        SeqPeriod& p = periods.back();
        if (p.recsCount <= 0 || p.startTime >= cut) {
            dropped += std::max<std::int64_t>(p.recsCount, 0);
            if (p.startTime >= cut || periods.size() == 1) {
                periods.pop_back();
                continue;
            }
            // An empty period before the cut: the end of the axis.
            p.breakTime = DateTimeSpan();
            break;
        }
        const std::int64_t keep = ((cut - p.startTime).span + p.step.span - 1) / p.step.span;
        dropped += p.recsCount - std::min(keep, p.recsCount);
        p.recsCount = std::min(keep, p.recsCount);
        p.breakTime = DateTimeSpan();
        break;
    }
    if (dropped == 0)
        return 0;
    std::int64_t count = 0;
    DateTimeSpan minStep;
    DateTimeSpan maxStep;
    bool any = false;
    for (const SeqPeriod& p : periods) {
        count += p.recsCount;
        if (p.recsCount > 0) {
            minStep = any ? std::min(minStep, p.step) : p.step;
            maxStep = any ? std::max(maxStep, p.step) : p.step;
            any = true;
        }
    }
    const DateTimeSpan duration =
        periods.empty() ? DateTimeSpan() : periods.back().getEndWithBreak() - DateTimeSpan(1);
    if (auto error = axis.assignChecked(count, duration, std::move(periods), minStep, maxStep,
                                        axis.getScalingFactor()))
        throw std::logic_error("time axis cut left a broken axis: " + *error);
    return dropped;
}

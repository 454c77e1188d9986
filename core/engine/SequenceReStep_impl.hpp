#pragma once
// Re-step body of Sequence<R, I>; included by the instance units only.
//
// The walk goes along the target axis period by period. For each run of target steps it finds the
// source period that holds the run's first end tick and either reads the source records that hold the
// run's end ticks or reports the run as no data (before the source, in a source break, after the
// source). A target step that meets the range [from, to] is produced, so a single time inside a
// target record fetches that record's value.

#include <algorithm>
#include <cstdint>

#include "core/base/DiagnosticLog.hpp"
#include "core/engine/AgregInterruption.hpp"
#include "core/engine/ReStep.hpp"
#include "core/engine/ReStepSeqFunc.hpp"
#include "core/engine/Sequence.hpp"

template <class R, class I>
SeqResultFuncEx<R>* Sequence<R, I>::reStep(const DateTimeSpan& from, const DateTimeSpan& to,
                                           SeqCommon* target, SeqResultFuncEx<R>* func, SeqCommon* source,
                                           SeqDataParams* params) {
    SequenceLock::SharedHold hold(lock);
    if (source == nullptr) {
        source = getSeqCommon();
    }
    if (target == nullptr || source == nullptr || func == nullptr || params == nullptr || from > to) {
        return func;
    }
    if (restep::hasRecordsWithoutStep(*target) || restep::hasRecordsWithoutStep(*source)) {
        logDiagnostic(L"Sequence::reStep: a time axis has records without a positive step; re-step refused");
        return func;
    }
    const std::vector<SeqPeriod>& targetPeriods = target->getPeriods();
    const std::vector<SeqPeriod>& sourcePeriods = source->getPeriods();
    const auto nT = static_cast<int>(targetPeriods.size());
    const auto nS = static_cast<int>(sourcePeriods.size());
    const DateTimeSpan one(1);

    DateTimeSpan cur = from;
    // A range that begins before the target axis begins with its first period.
    if (nT > 0 && cur < targetPeriods.front().startTime) {
        cur = targetPeriods.front().startTime;
    }
    int i = source->findPeriodByTime(cur);
    int j = target->findPeriodByTime(cur);
    DateTimeSpan lastNotified;
    ReStepSeqFunc<R> adapter(func);

    // Moves cur to the start of the target record after the last one produced (never past a record
    // start, so no step of the next period is skipped); false when the walk has to end.
    const auto advance = [&](const DateTimeSpan& recEnd, const DateTimeSpan& step) {
        if (!adapter.isContinue() || adapter.getCount() <= 0) {
            return false;
        }
        cur = recEnd - step + one + step * adapter.getCount();
        return true;
    };

    while (cur <= to) {
        AgregInterruption::point();
        if (j < 0 || j >= nT) {
            break;
        }
        const SeqPeriod& P = targetPeriods[static_cast<std::size_t>(j)];
        if (P.recsCount <= 0 || cur >= P.getRecordsEnd()) {
            ++j;
            if (j < nT) {
                cur = std::max(cur, targetPeriods[static_cast<std::size_t>(j)].startTime);
                i = source->findPeriodByTime(cur);
            }
            continue;
        }
        // A run that ended in the break before P goes on at P's first record.
        cur = std::max(cur, P.startTime);
        const DateTimeSpan recordsLast = P.getRecordsEnd() - one;
        DateTimeSpan pEnd = to >= recordsLast ? recordsLast : std::min(recordsLast, P.getEndTimeAt(to));
        const DateTimeSpan recEnd = P.getEndTimeAt(cur);

        if (i < 0 && nS > 0 && cur < sourcePeriods.front().startTime) {
            // Before the source: the steps up to its start are no data, then its records follow.
            i = 0;
        }
        if (i < 0 || i >= nS) {
            adapter.setRange(recEnd, pEnd, P.step);
            adapter.fillGap(0);
            if (!advance(recEnd, P.step)) {
                break;
            }
            ++j;
            continue;
        }
        const SeqPeriod& Q = sourcePeriods[static_cast<std::size_t>(i)];
        if (recEnd < Q.startTime) {
            // The target steps that end before Q begins have no data.
            const bool runEndsBeforeQ = pEnd < Q.startTime;
            adapter.setRange(recEnd, std::min(pEnd, Q.startTime - one), P.step);
            adapter.fillGap(0);
            if (!advance(recEnd, P.step)) {
                break;
            }
            if (runEndsBeforeQ) {
                ++j;
            }
        } else if (recEnd >= Q.getEndWithBreak()) {
            ++i;
        } else if (recEnd >= Q.getRecordsEnd()) {
            adapter.setRange(recEnd, std::min(pEnd, Q.getEndWithBreak() - one), P.step);
            adapter.fillGap(Q.flags);
            if (!advance(recEnd, P.step)) {
                break;
            }
        } else {
            if (P.step != lastNotified) {
                func->onStep(P.step);
                lastNotified = P.step;
            }
            pEnd = std::min(pEnd, Q.getRecordsEnd() - one);
            adapter.setRange(recEnd, pEnd, P.step);
            // Only the source records that hold the run's end ticks are read.
            const std::int64_t firstIndex = Q.getIndex(recEnd);
            const std::int64_t count = Q.getIndex(pEnd) - firstIndex + 1;
            this->readRecordRange(firstIndex, count, &adapter, source, params);
            if (!advance(recEnd, P.step)) {
                break;
            }
        }
    }
    return func;
}

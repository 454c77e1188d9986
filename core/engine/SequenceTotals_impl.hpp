#pragma once
// Totals and totals-table reads of Sequence<R,I>; included by the instance units only.

#include <cstdint>
#include <optional>

#include "core/engine/AgregInterruption.hpp"
#include "core/engine/SeqAgregBuffer.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/engine/SeqFuncAgregTotal.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/TempSeqResultFunc.hpp"

namespace sequence_totals {

// The caller's keep-going flag as the byte the aggregation functors read.
inline const unsigned char* continueByte(const bool* keepGoing) {
    return reinterpret_cast<const unsigned char*>(keepGoing);
}

// The tick of the last record that a list of ranges (begin, end pairs) covers; 0 when none.
inline DateTimeSpan lastRecordTickIn(const SeqCommon& axis, const std::vector<DateTimeSpan>& ranges) {
    std::int64_t lastIndex = -1;
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        std::int64_t first = -1;
        std::int64_t last = -1;
        axis.getRecordRange(ranges[i], ranges[i + 1], first, last);
        if (first >= 0 && last >= first)
            lastIndex = std::max(lastIndex, last);
    }
    return lastIndex < 0 ? DateTimeSpan() : axis.getRecordEndTime(lastIndex);
}

}  // namespace sequence_totals

template <class R, class I>
SeqResultFuncEx<R>* Sequence<R, I>::readRangeResultsExact(const TotalRangeIterator& first,
                                                          const TotalRangeIterator& last,
                                                          SeqResultFuncEx<R>* callback) {
    return readRangeAnswers(first, last, callback, true);
}

template <class R, class I>
SeqResultFuncEx<R>* Sequence<R, I>::readRangeResults(const TotalRangeIterator& first,
                                                     const TotalRangeIterator& last,
                                                     SeqResultFuncEx<R>* callback) {
    return readRangeAnswers(first, last, callback, false);
}

template <class R, class I>
SeqResultFuncEx<R>* Sequence<R, I>::readRangeAnswers(const TotalRangeIterator& first,
                                                     const TotalRangeIterator& last,
                                                     SeqResultFuncEx<R>* callback, bool exact) {
    if (callback == nullptr || first == last)
        return callback;
    // Released around the whole-sequence total, which takes the lock itself.
    std::optional<SequenceLock::SharedHold> hold(std::in_place, lock);
    const I& info = *this->getInfo();
    const bool isMultifile = info.resultType.isMultifile();
    R scratch{};
    R record{};
    ConvFuncPtr conv = convFunc;
    if (conv)
        conv->prepareResult(info, record);
    // A private clone of the data access: these reads may run beside others on the same sequence.
    SeqDataParamsEx<Sequence> params(*this);
    const std::uint32_t recordSize = params.dataAccess != nullptr ? params.dataAccess->getRecordSize() : 0;
    TempSeqResultFunc<R> wrapped(callback);
    bool stop = false;
    int cachedPeriod = -1;
    DateTimeSpan lastStep;
    for (auto it = first; it != last && !stop; ++it) {
        AgregInterruption::point();
        const TotalRange& range = *it;
        const DateTimeSpan rangeStart = range.start;
        const DateTimeSpan rangeLast = range.last();
        if (range.isTotal != 0) {
            if (!range.appliesTo(info)) {
                stop = !(*callback)(scratch, rangeLast, 0, fill_kind::noData);
                continue;
            }
            hold.reset();
            DateTimeSpan tick = rangeStart;
            DateTimeSpan step;
            bool status = false;
            const bool ok = getTotal(scratch, &tick, &step, &status, nullptr);
            hold.emplace(lock);
            stop = !(*callback)(scratch, tick, status ? 1 : 0, ok ? fill_kind::record : fill_kind::unreduced);
            continue;
        }
        const SeqCommon* axis = getSeqCommon();
        const std::vector<SeqPeriod>& periods = axis->getPeriods();
        std::int64_t index = -1;
        int period = -1;
        if (exact) {
            if (cachedPeriod < 0 ||
                !periods[static_cast<std::size_t>(cachedPeriod)].containsWithBreak(rangeStart))
                cachedPeriod = axis->findPeriodByTime(rangeStart);
            if (cachedPeriod >= 0) {
                const SeqPeriod& p = periods[static_cast<std::size_t>(cachedPeriod)];
                if (p.contains(rangeStart)) {
                    const std::int64_t i = p.getIndex(rangeStart);
                    if (isMultifile || (p.getEndTime(i) == rangeLast && p.getTime(i) == rangeStart)) {
                        index = i;
                        period = cachedPeriod;
                    }
                }
            }
        } else {
            std::int64_t firstIndex = -1;
            std::int64_t lastIndex = -1;
            axis->getRecordRange(rangeStart, rangeLast, firstIndex, lastIndex);
            std::int64_t i = firstIndex;
            if (firstIndex < 0 && lastIndex >= 0)
                i = axis->getRecordEndTime(lastIndex) >= rangeStart ? lastIndex : -1;
            else if (firstIndex >= 0 && lastIndex < 0)
                i = axis->getRecordEndTime(firstIndex) <= rangeLast ? firstIndex : -1;
            const int p = i >= 0 ? axis->findPeriodByIndex(i) : -1;
            if (range.appliesTo(info) && (firstIndex >= 0 || lastIndex >= 0) && p >= 0) {
                index = i;
                period = p;
            }
        }
        if (index < 0) {
            stop = !(*callback)(scratch, rangeStart, 0, fill_kind::noData);
            continue;
        }
        const SeqPeriod& p = periods[static_cast<std::size_t>(period)];
        if (p.step != lastStep) {
            lastStep = p.step;
            callback->onStep(lastStep);
        }
        readBlock(p.getFilePos(index, recordSize), rangeStart, 1, DateTimeSpan(), wrapped, stop, params, conv,
                  record);
    }
    return callback;
}

template <class R, class I>
bool Sequence<R, I>::getTotal(R& out, DateTimeSpan* outTick, DateTimeSpan* outStep, bool* outStatus,
                              const bool* keepGoing) {
    // Upgradable: readers go on, writers wait. Inside a read of its own thread the read's hold serves.
    std::optional<SequenceLock::UpgradableHold> hold;
    if (lock.heldMode() == SequenceLock::Mode::None)
        hold.emplace(lock);
    bool statusLocal = false;
    bool& status = outStatus != nullptr ? *outStatus : statusLocal;
    status = false;
    SeqCommon* axis = getSeqCommon();
    const std::int64_t n = axis != nullptr ? axis->getRecsCount() : 0;
    if (n <= 1) {
        // One record is its own total, whatever its kind.
        DateTimeSpan tick = outTick != nullptr ? *outTick : DateTimeSpan();
        DateTimeSpan step = outStep != nullptr ? *outStep : DateTimeSpan();
        unsigned char flag = 0;
        SeqDataParamsEx<Sequence> params(*this);
        if (!getRecordWithParams(0, out, tick, flag, step, params))
            return false;
        if (outTick != nullptr)
            *outTick = tick;
        if (outStep != nullptr)
            *outStep = step;
        status = flag != 0;
        return true;
    }
    if (agregContainer) {
        DateTimeSpan tick;
        DateTimeSpan step;
        bool overload = false;
        if (agregContainer->getTotal(out, tick, step, overload, keepGoing, lock.writeGeneration())) {
            // The engine's block ends after the total's duration; callers get the last record's tick, as
            // from the aggregator below.
            if (outTick != nullptr)
                *outTick = axis->getLastRecordTime();
            status = overload;
            return true;
        }
    }
    if (keepGoing != nullptr && !*keepGoing)
        return false;
    SeqAgregFunc<R, I> aggregator(*this->getInfo(), isExtraType2(), false);
    if (!aggregator.enabled)
        return false;
    SeqFuncAgregTotal<R, I> total(&aggregator, spreadUnitOf(*axis, DateTimeSpan()), true,
                                  sequence_totals::continueByte(keepGoing));
    const DateTimeSpan start =
        axis->getPeriods().empty() ? DateTimeSpan() : axis->getPeriods().front().startTime;
    total.setRange(start, start + axis->getDuration() - DateTimeSpan(1));
    SeqDataParamsEx<Sequence> params(*this);
    readRecordRange(0, n, &total, axis, &params);
    const BlockFunc<R>& b = aggregator.func();
    if (b.isEmpty() || (keepGoing != nullptr && !*keepGoing))
        return false;
    out = b.result();
    if (outTick != nullptr)
        *outTick = b.lastTick();
    status = b.statusFlags() != 0;
    return true;
}

template <class R, class I>
bool Sequence<R, I>::getTotalOfRanges(const TickList& ranges, const SeqCommon& target, R& out,
                                      DateTimeSpan* outTick, bool* outStatus, SeqDataParams* params,
                                      const bool* keepGoing) {
    std::optional<SequenceLock::UpgradableHold> hold;
    if (lock.heldMode() == SequenceLock::Mode::None)
        hold.emplace(lock);
    bool statusLocal = false;
    bool& status = outStatus != nullptr ? *outStatus : statusLocal;
    status = false;
    if (agregContainer) {
        DateTimeSpan tick;
        bool overload = false;
        if (agregContainer->getRangesTotal(ranges, out, tick, overload, keepGoing)) {
            if (outTick != nullptr)
                *outTick = sequence_totals::lastRecordTickIn(*getSeqCommon(), ranges);
            status = overload;
            return true;
        }
    }
    if (keepGoing != nullptr && !*keepGoing)
        return false;
    SeqAgregFunc<R, I> acc(*this->getInfo(), isExtraType2(), true);
    if (!acc.enabled)
        return false;
    const DateTimeSpan step = target.getMaxStep();
    SeqAgregFunc<R, I> probe(*this->getInfo(), isExtraType2(), true);
    bool not3s = false;
    bool not5s = false;
    setupAgregFunc(probe, 1, step, not3s, not5s);
    const ComplexResultType& kind = this->getInfo()->resultType;
    const bool useBuffer = probe.enabled && !kind.isLavResult() && !kind.isTwaResult();
    if (keepGoing != nullptr)
        acc.func().setContinueFlag(sequence_totals::continueByte(keepGoing));
    std::optional<SeqDataParamsEx<Sequence>> own;
    if (params == nullptr)
        params = &own.emplace(*this);
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        AgregInterruption::point();
        addRangeToTotal(ranges[i], ranges[i + 1], target, getSeqCommon(), useBuffer, &acc, step, params);
        if (keepGoing != nullptr && !*keepGoing)
            break;
    }
    const BlockFunc<R>& b = acc.func();
    if ((keepGoing != nullptr && !*keepGoing) || b.isEmpty())
        return false;
    out = b.result();
    if (outTick != nullptr)
        *outTick = b.lastTick();
    status = b.statusFlags() != 0;
    return true;
}

template <class R, class I>
void Sequence<R, I>::addRangeToTotal(const DateTimeSpan& first, const DateTimeSpan& last,
                                     const SeqCommon& target, SeqCommon* axis, bool useBuffer,
                                     SeqAgregFunc<R, I>* into, const DateTimeSpan& step,
                                     SeqDataParams* params) {
    SequenceLock::SharedHold hold(lock);
    if (axis == nullptr)
        axis = getSeqCommon();
    if (into == nullptr || axis == nullptr || last < first)
        return;
    // Records count in the common divisor of their steps and the target's step.
    const DateTimeSpan unit = spreadUnitOf(*axis, step);
    // Stored blocks count records of the level's axis: they add up with the rest only when that axis
    // (the target) has the one step the rest is counted in.
    if (useBuffer && agregBuffer && target.getMinStep() == unit && target.getMaxStep() == unit &&
        agregBuffer->aggregateRange(first, last, target, into, lock.writeGeneration()))
        return;
    std::int64_t firstIndex = -1;
    std::int64_t lastIndex = -1;
    axis->getRecordRange(first, last, firstIndex, lastIndex);
    if (firstIndex < 0 || lastIndex < 0 || lastIndex < firstIndex)
        return;
    SeqFuncAgregTotal<R, I> total(into, unit, true, nullptr);
    total.setRange(first, last);
    std::optional<SeqDataParamsEx<Sequence>> own;
    if (params == nullptr)
        params = &own.emplace(*this);
    readRecordRange(firstIndex, lastIndex - firstIndex + 1, &total, axis, params);
}

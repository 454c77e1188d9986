#pragma once
// Record-range body of Sequence<R, I>; included by the instance units only.
//
// The index range is read in runs, one per period of the axis, each by the block walk; the functor hears
// the step before each run whose step differs and every break it passes, so that it can rebuild the time
// axis of what it receives.

#include <algorithm>
#include <cstdint>

#include "core/engine/AgregInterruption.hpp"
#include "core/engine/Sequence.hpp"

template <class R, class I>
SeqResultFunc<R>* Sequence<R, I>::readRecordRange(const std::int64_t& first, const std::int64_t& count,
                                                  SeqResultFunc<R>* func, SeqCommon* source,
                                                  SeqDataParams* params) {
    SequenceLock::SharedHold hold(lock);
    if (source == nullptr) {
        source = getSeqCommon();
    }
    if (func == nullptr || source == nullptr || params == nullptr || params->dataAccess == nullptr) {
        return func;
    }
    const std::vector<SeqPeriod>& periods = source->getPeriods();
    const auto nP = static_cast<int>(periods.size());
    int i = source->findPeriodByIndex(first);
    const std::uint32_t recSize = params->dataAccess->getRecordSize();
    ConvFuncPtr conv = convFunc;
    // A record size of 0 or a converter that reads past a record would make the walk read outside the
    // buffer: nothing is read then.
    if (i < 0 || recSize == 0 || recSize > params->buffer.size() || !conv ||
        !conv->fitsRecord(*this->getInfo(), recSize)) {
        return func;
    }
    R record{};
    conv->prepareResult(*this->getInfo(), record);

    const auto announceBreak = [func](const SeqPeriod& p) {
        func->onBreak(p.breakTime, p.getEndWithBreak() - DateTimeSpan(1), p.flags);
    };

    // The breaks between the last period with records before the range and its first period.
    const SeqPeriod& firstPeriod = periods[static_cast<std::size_t>(i)];
    if (first == firstPeriod.firstRec && i > 0) {
        int k = i - 1;
        while (k > 0 && periods[static_cast<std::size_t>(k)].recsCount <= 0) {
            --k;
        }
        for (; k < i; ++k) {
            const SeqPeriod& x = periods[static_cast<std::size_t>(k)];
            if (x.breakTime.span > 0) {
                func->onStep(x.step);
                announceBreak(x);
            }
        }
    }

    DateTimeSpan lastNotified;
    bool stop = false;
    bool brokeAfterRun = false;
    std::int64_t remaining = std::max<std::int64_t>(0, std::min(count, source->getRecsCount() - first));
    std::int64_t cur = first;
    while (remaining > 0 && !stop && i < nP) {
        AgregInterruption::point();
        const SeqPeriod& x = periods[static_cast<std::size_t>(i)];
        const std::int64_t left = std::max<std::int64_t>(0, x.getRecordsFrom(cur));
        const std::int64_t n = std::min(remaining, left);
        if (x.step != lastNotified) {
            lastNotified = x.step;
            func->onStep(x.step);
        }
        if (n > 0) {
            readBlock(x.getFilePos(cur, recSize), x.getEndTime(cur), n, x.step, *func, stop, *params, conv,
                      record);
        }
        brokeAfterRun = false;
        if (n == left && x.breakTime.span > 0) {
            announceBreak(x);
            brokeAfterRun = true;
        }
        cur += n;
        remaining -= n;
        ++i;
    }
    // Periods of break only that follow a break just announced.
    if (brokeAfterRun) {
        for (; i < nP && periods[static_cast<std::size_t>(i)].recsCount <= 0; ++i) {
            AgregInterruption::point();
            announceBreak(periods[static_cast<std::size_t>(i)]);
        }
    }
    return func;
}

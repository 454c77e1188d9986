#pragma once

// The per-record callback of a sequence walk: a walk hands each record with its end tick and status
// byte, tells the step before the records that have it and reports the breaks it passes.
//
// The block walk hands records in runs (onBlock). The default hands each record of a run to operator()
// in order, so a callback that only knows single records sees exactly what it saw before; callbacks
// that run once per record of day-long loggers override onBlock to save a virtual call per record.

#include <cstddef>
#include <cstdint>

#include "core/base/DateTimeSpan.hpp"

// A run of consecutive decoded records of one period: record k ends at firstTick + k * step and has
// status byte status[k]. Edits are already applied.
template <class T>
struct SeqResultBlock {
    const T* records = nullptr;
    const unsigned char* status = nullptr;
    std::size_t count = 0;
    DateTimeSpan firstTick;
    DateTimeSpan step;

    DateTimeSpan endTick(std::size_t k) const {
        return DateTimeSpan(firstTick.span + step.span * static_cast<std::int64_t>(k));
    }
    // Hands each record to take(record, endTick, status) in order until take answers false.
    template <class F>
    bool forEachRecord(F&& take) const {
        DateTimeSpan tick = firstTick;
        for (std::size_t k = 0; k < count; ++k, tick.span += step.span) {
            if (!take(records[k], tick, status[k]))
                return false;
        }
        return true;
    }
};

template <class T>
class SeqResultFunc {
public:
    virtual ~SeqResultFunc() = default;

    // False ends the walk; the walk then ends normally.
    virtual bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) = 0;
    // A run of records. False ends the walk as operator() does: records after the one that asked to stop
    // count as not handed. An override must behave as the default does for the same records.
    virtual bool onBlock(const SeqResultBlock<T>& block) {
        return block.forEachRecord([this](const T& record, const DateTimeSpan& tick, unsigned char status) {
            return (*this)(record, tick, status);
        });
    }
    // A break of the given length ending at lastTick was passed; periodFlags are those of its period.
    virtual void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                         unsigned char periodFlags) {
        (void)length;
        (void)lastTick;
        (void)periodFlags;
    }
    virtual void onStep(const DateTimeSpan& step) { (void)step; }
};

#pragma once

// The per-record callback of a sequence walk: a walk hands each record with its end tick and status
// byte, tells the step before the records that have it and reports the breaks it passes.

#include "core/base/DateTimeSpan.hpp"

template <class T>
class SeqResultFunc {
public:
    virtual ~SeqResultFunc() = default;

    // False ends the walk; the walk then ends normally.
    virtual bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) = 0;
    // A break of the given length ending at lastTick was passed; periodFlags are those of its period.
    virtual void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                         unsigned char periodFlags) {
        (void)length;
        (void)lastTick;
        (void)periodFlags;
    }
    virtual void onStep(const DateTimeSpan& step) { (void)step; }
};

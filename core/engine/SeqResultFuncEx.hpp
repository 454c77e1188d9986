#pragma once

// The per-record callback of walks that fill a target time axis: each call carries a fill kind.

#include "core/base/DateTimeSpan.hpp"

// What a record handed with a fill kind stands for.
namespace fill_kind {
inline constexpr int record = 0;     // a record for its own step, or a reduced block with valid records
inline constexpr int spanned = 1;    // a further step covered by a longer source record
inline constexpr int noData = 2;     // a step or block without data; the record is an empty one
inline constexpr int unreduced = 3;  // a block handed on without reduction; its value is not to be used
// Kinds 0 and 1 carry values; every other kind is no data.
constexpr bool hasValue(int kind) {
    return kind == record || kind == spanned;
}
}  // namespace fill_kind

template <class T>
class SeqResultFuncEx {
public:
    virtual ~SeqResultFuncEx() = default;

    // False ends the walk.
    virtual bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status,
                            int fillKind) = 0;
    // The target steps that follow have this length.
    virtual void onStep(const DateTimeSpan& step) { (void)step; }
    // Offer of a whole run of no-data steps; true when taken. Otherwise the walk hands them one by one.
    virtual bool onGap(const DateTimeSpan& rangeStart, const DateTimeSpan& rangeEnd, const DateTimeSpan& step,
                       unsigned char flags) {
        (void)rangeStart;
        (void)rangeEnd;
        (void)step;
        (void)flags;
        return false;
    }
    // Offer of a whole source record for every target step it covers; true when taken.
    virtual bool onSpan(const T& record, const DateTimeSpan& firstTick, const DateTimeSpan& endTick,
                        const DateTimeSpan& step, unsigned char status) {
        (void)record;
        (void)firstTick;
        (void)endTick;
        (void)step;
        (void)status;
        return false;
    }
};

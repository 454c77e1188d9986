#pragma once
// The adapter between a range read of source records and a caller's functor on the steps of a target
// time axis. The range read hands it source records with their end ticks; it turns each into the
// target steps whose end ticks the record holds. A target step always gets the source record that holds
// its end tick, whichever of the two steps is longer.

#include <algorithm>
#include <cstdint>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

template <class T>
class ReStepSeqFunc : public SeqResultFunc<T> {
public:
    explicit ReStepSeqFunc(SeqResultFuncEx<T>* func) : func(func) {}

    // The target end ticks to produce next: rangeStart, rangeStart + step, ... up to rangeEnd.
    void setRange(const DateTimeSpan& start, const DateTimeSpan& end, const DateTimeSpan& step) {
        targetStep = step;
        rangeStart = start;
        rangeEnd = end;
        current = start;
        count = 0;
    }

    // Reports the whole range as no data: as one run when the functor takes it, else step by step.
    void fillGap(unsigned char flags) {
        count = 0;
        if (targetStep.span < 1 || func == nullptr || rangeEnd < rangeStart) {
            return;
        }
        if (func->onGap(rangeStart, rangeEnd, targetStep, flags)) {
            count = (rangeEnd - rangeStart).span / targetStep.span + 1;
            current = rangeStart + targetStep * count;
            return;
        }
        const T empty{};
        while (current <= rangeEnd && cont) {
            cont = (*func)(empty, current, 0, fill_kind::noData);
            current += targetStep;
            ++count;
        }
    }

    bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) override {
        // Without a positive target step no tick would advance.
        if (targetStep.span < 1 || func == nullptr) {
            cont = false;
            return false;
        }
        const DateTimeSpan srcStart = endTick - sourceStep + DateTimeSpan(1);
        if (srcStart > rangeEnd || current > rangeEnd) {
            return false;
        }
        if (current > endTick) {
            // A source record shorter than the target step that holds no target end tick.
            return true;
        }
        const DateTimeSpan last = std::min(rangeEnd, endTick);
        if (func->onSpan(record, srcStart, endTick, targetStep, status)) {
            count = (last - rangeStart).span / targetStep.span + 1;
            current = rangeStart + targetStep * count;
            return cont;
        }
        const bool longerSource = sourceStep > targetStep;
        while (current <= last && cont) {
            // Kind 0 for a target step that begins with the record (or has it alone), 1 for the further
            // steps of a longer record.
            const bool beginsRecord = current - targetStep + DateTimeSpan(1) == srcStart;
            const int kind = longerSource && !beginsRecord ? fill_kind::spanned : fill_kind::record;
            cont = (*func)(record, current, status, kind);
            current += targetStep;
            ++count;
        }
        return cont;
    }

    void onStep(const DateTimeSpan& step) override { sourceStep = step; }

    // Target steps produced since the range was set.
    std::int64_t getCount() const { return count; }
    // The functor's last answer; once false it stays false.
    bool isContinue() const { return cont; }
    // The next target end tick to produce.
    DateTimeSpan getCurrent() const { return current; }
    DateTimeSpan getSourceStep() const { return sourceStep; }

private:
    DateTimeSpan targetStep;
    DateTimeSpan rangeStart;
    DateTimeSpan rangeEnd;
    DateTimeSpan current;
    SeqResultFuncEx<T>* func;
    std::int64_t count = 0;
    DateTimeSpan sourceStep;
    bool cont = true;
};

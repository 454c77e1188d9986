#pragma once

#include <cstdint>

#include "core/engine/AgregInterruption.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

// Aggregates the steps of a re-step walk by a factor and hands every block to the caller's functor,
// announcing the block's summed length before each block whose length differs from the last one
// announced. The direct, unbuffered aggregated read.
template <class R, class I>
class SeqFuncAgregEx : public SeqResultFuncEx<R> {
public:
    // factor is read at every step (not owned); a factor below 1 counts as 1.
    SeqFuncAgregEx(SeqResultFuncEx<R>* func, SeqAgregFunc<R, I>* aggregator, const std::int64_t* factor)
        : func_(func), aggregator_(aggregator), factor_(factor) {}

    bool operator()(const R& record, const DateTimeSpan& tick, unsigned char status, int fillKind) override {
        BlockFunc<R>& b = aggregator_->func();
        b(record, tick, status, fillKind);
        pendingLength_ += step_;
        if (b.recordCount() % factor() == 0)
            emitBlock();
        return lastContinue_;
    }

    void onStep(const DateTimeSpan& step) override { step_ = step; }

    // Takes a run of no-data steps a block at a time. The filled slots count in the block's length;
    // bit 0 of the period's flags counts them as missing, as it does for breaks.
    bool onGap(const DateTimeSpan& from, const DateTimeSpan& to, const DateTimeSpan& step,
               unsigned char flags) override {
        BlockFunc<R>& b = aggregator_->func();
        DateTimeSpan t = from;
        while (t <= to) {
            const DateTimeSpan before = t;
            const bool complete = b.fillEmpty(t, to, step, (flags & 1) != 0, factor());
            if (t > before)
                pendingLength_ += t - before;
            if (!complete)
                break;
            AgregInterruption::point();
            emitBlock();
        }
        return true;
    }

    bool onSpan(const R& record, const DateTimeSpan& first, const DateTimeSpan& last,
                const DateTimeSpan& step, unsigned char status) override {
        BlockFunc<R>& b = aggregator_->func();
        if (!b.takesSpans())
            return false;
        DateTimeSpan t = first;
        while (t <= last) {
            if (!b.fillHeld(record, t, last, step, status, factor(), pendingLength_))
                break;
            AgregInterruption::point();
            emitBlock();
        }
        return true;
    }

    // Hands the current block to the caller's functor and starts the next.
    virtual void emitBlock() {
        BlockFunc<R>& b = aggregator_->func();
        if (pendingLength_ != toldLength_) {
            func_->onStep(pendingLength_);
            toldLength_ = pendingLength_;
        }
        // A block without a valid record has no valid tick: it keeps its last tick, so that the
        // blocks' ticks still rise.
        const DateTimeSpan tick =
            aggregator_->useLastValidTime && b.validCount() > 0 ? b.lastValidTick() : b.lastTick();
        lastContinue_ = (*func_)(b.result(), tick, b.statusFlags(), agregFillKind(*aggregator_));
        b.reset();
        pendingLength_ = DateTimeSpan();
    }

    // Hands on a partly filled block; false when there is none.
    virtual bool flush() {
        if (aggregator_->func().recordCount() == 0)
            return false;
        emitBlock();
        return true;
    }

private:
    std::int64_t factor() const { return *factor_ < 1 ? 1 : *factor_; }

    SeqResultFuncEx<R>* func_;
    SeqAgregFunc<R, I>* aggregator_;
    const std::int64_t* factor_;
    DateTimeSpan step_;
    DateTimeSpan pendingLength_;
    DateTimeSpan toldLength_;
    bool lastContinue_ = true;
};

#pragma once

#include <cstdint>

#include "core/engine/AgregInterruption.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

template <class R, class I>
class SeqAgregSingleBuffer;

// Aggregates the steps of a re-step walk into the blocks of an aggregation level and writes each
// block into the level, with its coverage (valid share of the level's factor) and missing count.
// Level: the level written; it offers `aggregator`, `factor`, `setTemplate`(record) and
// `write`(aggregator, length, coverage, count).
template <class R, class I, class Level = SeqAgregSingleBuffer<R, I>>
class SeqFuncAgregBufferEx : public SeqResultFuncEx<R> {
public:
    // keepRunning: the aggregation buffer's byte; 0 stops the walk at the next step.
    SeqFuncAgregBufferEx(Level* level, const AgregRunFlag* keepRunning)
        : level_(level), keepRunning_(keepRunning) {
        func().reset();
    }

    bool operator()(const R& record, const DateTimeSpan& tick, unsigned char status, int fillKind) override {
        BlockFunc<R>& b = func();
        b(record, tick, status, fillKind);
        if (fill_kind::hasValue(fillKind))
            level_->setTemplate(record);
        pendingLength_ += step_;
        if (b.recordCount() % factor() == 0)
            emitBlock();
        return keepRunning_->load(std::memory_order_relaxed) != 0;
    }

    void onStep(const DateTimeSpan& step) override { step_ = step; }

    bool onGap(const DateTimeSpan& from, const DateTimeSpan& to, const DateTimeSpan& step,
               unsigned char flags) override {
        BlockFunc<R>& b = func();
        DateTimeSpan t = from;
        while (t <= to) {
            const DateTimeSpan before = t;
            const bool complete = b.fillEmpty(t, to, step, (flags & 1) != 0, factor());
            if (t > before)
                pendingLength_ += t - before;
            if (!complete)
                break;
            emitBlock();
        }
        return true;
    }

    bool onSpan(const R& record, const DateTimeSpan& first, const DateTimeSpan& last,
                const DateTimeSpan& step, unsigned char status) override {
        level_->setTemplate(record);
        BlockFunc<R>& b = func();
        if (!b.takesSpans())
            return false;
        DateTimeSpan t = first;
        while (t <= last) {
            if (!b.fillHeld(record, t, last, step, status, factor(), pendingLength_))
                break;
            emitBlock();
        }
        return true;
    }

    // Writes the current block into the level and starts the next.
    virtual void emitBlock() {
        BlockFunc<R>& b = func();
        const float coverage = static_cast<float>(b.validCount()) * 1.0f / static_cast<float>(factor());
        const auto count = static_cast<std::uint32_t>(b.missingCount());
        level_->write(level_->aggregator, pendingLength_, coverage, count);
        b.reset();
        pendingLength_ = DateTimeSpan();
    }

    // Writes a partly filled block.
    void flush() {
        if (func().recordCount() > 0)
            emitBlock();
    }

private:
    BlockFunc<R>& func() { return level_->aggregator.func(); }
    std::int64_t factor() const { return level_->factor < 1 ? 1 : level_->factor; }

    Level* level_;
    DateTimeSpan step_;
    DateTimeSpan pendingLength_;
    const AgregRunFlag* keepRunning_;
};

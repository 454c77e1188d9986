#pragma once

#include <cstddef>
#include <cstdint>

#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

// Aggregates a record walk in groups of n records and hands each group's result to a receiver,
// announcing the group's summed length whenever it differs from the length announced before.
template <class R, class I>
class SeqFuncAgreg : public SeqResultFunc<R> {
public:
    // groupSize is read at every record (not owned); below 1 it counts as 1.
    SeqFuncAgreg(SeqResultFuncEx<R>* receiver, SeqAgregFunc<R, I>* aggregator, const std::int64_t* groupSize)
        : receiver_(receiver), aggregator_(aggregator), groupSize_(groupSize) {}

    bool operator()(const R& record, const DateTimeSpan& endTick, unsigned char status) override {
        return take(record, endTick, status);
    }
    // The same per record, without a virtual call for each.
    bool onBlock(const SeqResultBlock<R>& block) override {
        return block.forEachRecord([this](const R& record, const DateTimeSpan& tick, unsigned char status) {
            return take(record, tick, status);
        });
    }
    void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                 unsigned char periodFlags) override {
        if (auto* plain = dynamic_cast<SeqResultFunc<R>*>(receiver_))
            plain->onBreak(length, lastTick, periodFlags);
    }
    void onStep(const DateTimeSpan& step) override { step_ = step; }

private:
    bool take(const R& record, const DateTimeSpan& endTick, unsigned char status) {
        BlockFunc<R>& b = aggregator_->func();
        b(record, endTick, status, fill_kind::record);
        gathered_ += step_;
        const std::int64_t n = *groupSize_ < 1 ? 1 : *groupSize_;
        if (static_cast<std::int64_t>(b.recordCount()) % n != 0)
            return true;
        if (gathered_ != toldStep_) {
            receiver_->onStep(gathered_);
            toldStep_ = gathered_;
        }
        continue_ = (*receiver_)(b.result(), endTick, b.statusFlags(), agregFillKind(*aggregator_));
        b.reset();
        gathered_ = DateTimeSpan();
        return continue_;
    }

    SeqResultFuncEx<R>* receiver_;
    SeqAgregFunc<R, I>* aggregator_;
    const std::int64_t* groupSize_;
    DateTimeSpan step_;
    DateTimeSpan gathered_;
    DateTimeSpan toldStep_;
    bool continue_ = true;
};

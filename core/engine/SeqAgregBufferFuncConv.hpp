#pragma once

#include "core/engine/SeqAgregBufferFuncBase.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

// Hands each combined block to the caller's functor, as a buffered aggregated read delivers it.
template <class R, class I>
class SeqAgregBufferFuncConv : public SeqAgregBufferFuncBase<R, I> {
public:
    explicit SeqAgregBufferFuncConv(SeqResultFuncEx<R>* func) : func_(func) {}

    bool operator()(const SeqAgregFunc<R, I>& aggregator) override {
        const BlockFunc<R>& b = aggregator.func();
        return (*func_)(b.result(), b.lastTick(), b.statusFlags(), agregFillKind(aggregator));
    }
    void onStep(const DateTimeSpan& length) override { func_->onStep(length); }

private:
    SeqResultFuncEx<R>* func_;
};

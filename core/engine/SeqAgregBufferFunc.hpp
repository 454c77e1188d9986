#pragma once

#include <cstdint>

#include "core/engine/AgregInterruption.hpp"
#include "core/engine/SeqAgregBufferFuncBase.hpp"

template <class R, class I>
class SeqAgregSingleBuffer;

// Writes each combined block into a coarser aggregation level, with its coverage of that level's
// factor. The level reader resets the block function.
template <class R, class I, class Level = SeqAgregSingleBuffer<R, I>>
class SeqAgregBufferFunc : public SeqAgregBufferFuncBase<R, I> {
public:
    SeqAgregBufferFunc(Level* level, const AgregRunFlag* keepRunning)
        : level_(level), keepRunning_(keepRunning) {}

    bool operator()(const SeqAgregFunc<R, I>& aggregator) override {
        const BlockFunc<R>& b = aggregator.func();
        const std::int64_t factor = level_->factor < 1 ? 1 : level_->factor;
        const float coverage = static_cast<float>(b.validCount()) * 1.0f / static_cast<float>(factor);
        const auto count = static_cast<std::uint32_t>(b.missingCount());
        level_->write(aggregator, length_, coverage, count);
        return keepRunning_->load(std::memory_order_relaxed) != 0;
    }
    void onStep(const DateTimeSpan& length) override { length_ = length; }

private:
    Level* level_;
    DateTimeSpan length_;
    const AgregRunFlag* keepRunning_;
};

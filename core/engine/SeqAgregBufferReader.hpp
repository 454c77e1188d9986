#pragma once
// The two consumers of a level's stored blocks (SeqAgregSingleBufferData::readRecords):
// - SeqAgregBufferReader combines `ratio` consecutive blocks into one output block and hands it to a
//   sink: the caller's functor (a buffered read) or a coarser level (a build from a finer level);
// - StoredBlockAdder adds every block to one aggregator, for totals over a range.
// A stored block counts as floor(factor * coverage + 0.5) valid records and as many empty ones as its
// records leave (fewer than factor in the axis's last block), with its missing count; it is handed to
// the block function with the end tick of its last record and its state as the fill kind (a block that
// was stored as unreduced as one with or without data, by its valid count).

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/engine/SeqAgregBufferFuncBase.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqAgregSingleBuffer.hpp"

namespace agreg_block {

struct Counts {
    std::int64_t valid = 0;
    std::int64_t empty = 0;
    std::int64_t missing = 0;
};

inline Counts countsOf(const AgregBlockGrid& grid, std::int64_t index, float coverage, std::uint32_t count) {
    const std::int64_t records = grid.recordsIn(index);
    const float product = static_cast<float>(grid.factor()) * coverage;
    std::int64_t valid = static_cast<std::int64_t>(std::floor(static_cast<double>(product) + 0.5));
    valid = valid < 0 ? 0 : valid > records ? records : valid;
    return {valid, records - valid, static_cast<std::int64_t>(count)};
}

// Hands one stored block to a block function by the level's storage kind.
template <class R, class I>
void addStored(BlockFunc<R>& b, const float* values, int valueCount, const DateTimeSpan& tick, bool flag,
               int state, const Counts& c) {
    const auto status = static_cast<unsigned char>(flag ? 1 : 0);
    // A block stored as unreduced (its aggregator was off) still holds the value its records gave; what
    // the combined block is to be handed as, its own aggregator says.
    if (state == fill_kind::unreduced)
        state = c.valid > 0 ? fill_kind::record : fill_kind::noData;
    if constexpr (AgregLevelTraits<R, I>::storage == AgregStorage::vector) {
        b.addBlockValues(values, static_cast<unsigned>(valueCount), tick, status, state, c.valid, c.empty,
                         c.missing);
    } else if constexpr (AgregLevelTraits<R, I>::storage == AgregStorage::scalar) {
        if (valueCount > 0)
            b.addBlock(values, tick, status, state, c.valid, c.empty, c.missing);
    } else {
        (void)b;
        (void)values;
        (void)valueCount;
        (void)tick;
        (void)status;
        (void)state;
        (void)c;
    }
}

}  // namespace agreg_block

template <class R, class I>
class SeqAgregBufferReader {
public:
    using Level = SeqAgregSingleBuffer<R, I>;

    // The aggregator is the owner's for the output factor (ratio x the level's factor), so that the
    // clock-interval kinds are judged on the blocks handed out.
    SeqAgregBufferReader(const Level& level, SeqAgregBufferFuncBase<R, I>* sink, std::int64_t ratio)
        : level_(level),
          sink_(sink),
          recordsPerOutput_((ratio < 1 ? 1 : ratio) * level.factor),
          aggregator_(*level.owner->getInfo(), level.owner->isExtraType2(), true),
          template_(level.templateRecord()) {
        bool not3s = false;
        bool not5s = false;
        level.owner->setupAgregFunc(aggregator_, recordsPerOutput_, level.baseStep, not3s, not5s);
        startBlock();
    }

    bool operator()(const std::int64_t& index, const float* values, int valueCount, bool flag, int state,
                    const float* coverage, const std::uint32_t* count, bool isLast) {
        (void)isLast;  // the axis says which block is the last
        const AgregBlockGrid& grid = level_.grid;
        BlockFunc<R>& b = aggregator_.func();
        agreg_block::addStored<R, I>(b, values, valueCount, grid.endTick(index), flag, state,
                                     agreg_block::countsOf(grid, index, *coverage, *count));
        pendingLength_ += grid.length(index);
        const bool axisEnds = index + 1 >= grid.blockCount();
        if (!axisEnds && b.recordCount() % recordsPerOutput_ != 0)
            return true;
        output();
        return lastContinue;
    }

    // Hands on a partly combined block; false when there is none.
    bool flush() {
        if (aggregator_.func().recordCount() == 0)
            return false;
        output();
        return true;
    }

    bool lastContinue = true;

private:
    void startBlock() {
        aggregator_.func().reset();
        if (template_)
            aggregator_.func().setTemplate(*template_);
        pendingLength_ = DateTimeSpan();
    }
    void output() {
        if (pendingLength_ != toldLength_) {
            sink_->onStep(pendingLength_);
            toldLength_ = pendingLength_;
        }
        lastContinue = (*sink_)(aggregator_);
        startBlock();
    }

    const Level& level_;
    SeqAgregBufferFuncBase<R, I>* sink_;
    std::int64_t recordsPerOutput_;
    SeqAgregFunc<R, I> aggregator_;
    std::optional<R> template_;
    DateTimeSpan pendingLength_;
    DateTimeSpan toldLength_;
};

template <class R, class I>
class StoredBlockAdder {
public:
    using Level = SeqAgregSingleBuffer<R, I>;

    StoredBlockAdder(const Level& level, SeqAgregFunc<R, I>* aggregator)
        : level_(level), aggregator_(aggregator) {
        if (const std::optional<R> t = level.templateRecord())
            aggregator->func().setTemplate(*t);
    }

    bool operator()(const std::int64_t& index, const float* values, int valueCount, bool flag, int state,
                    const float* coverage, const std::uint32_t* count, bool isLast) {
        (void)isLast;
        const AgregBlockGrid& grid = level_.grid;
        agreg_block::addStored<R, I>(aggregator_->func(), values, valueCount, grid.endTick(index), flag,
                                     state, agreg_block::countsOf(grid, index, *coverage, *count));
        return true;
    }

private:
    const Level& level_;
    SeqAgregFunc<R, I>* aggregator_;
};

#pragma once
// One aggregation level of a sequence: the blocks of one factor over a time axis, stored in a scratch
// file (SeqAgregSingleBufferData) one record per block, so that coarse reads and totals need not walk
// the records again.
//
// Block k holds the records k * factor .. (k + 1) * factor - 1 of the level's axis (the last block the
// records left), whatever steps, pauses and breaks lie between them: the same blocks the direct
// aggregated read forms. A block is handed back with the end tick of its last record and the summed
// steps of its records as its length, both taken from the axis the level keeps.
//
// A level is written by one build at a time (buildMutex) and read by any number of readers meanwhile;
// it only grows. It carries the write generation of its sequence's lock at its creation: once the
// sequence changed under an exclusive hold, the level no longer stands for its records.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/AgregLevelTraits.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/storage/SeqAgregSingleBufferData.hpp"
#include "core/storage/SeqCommon.hpp"

template <class R, class I>
class Sequence;

// Where the blocks of one factor lie on an axis.
class AgregBlockGrid {
public:
    AgregBlockGrid(std::shared_ptr<const SeqCommon> axis, std::int64_t factor)
        : axis_(std::move(axis)), factor_(factor < 1 ? 1 : factor), records_(axis_->getRecsCount()) {}

    const SeqCommon& axis() const { return *axis_; }
    const std::shared_ptr<const SeqCommon>& sharedAxis() const { return axis_; }
    std::int64_t factor() const { return factor_; }
    std::int64_t blockCount() const { return records_ <= 0 ? 0 : (records_ - 1) / factor_ + 1; }
    std::int64_t firstRecord(std::int64_t k) const { return k * factor_; }
    std::int64_t lastRecord(std::int64_t k) const { return std::min((k + 1) * factor_, records_) - 1; }
    std::int64_t recordsIn(std::int64_t k) const { return lastRecord(k) - firstRecord(k) + 1; }
    DateTimeSpan startTick(std::int64_t k) const { return axis_->getRecordTime(firstRecord(k)); }
    DateTimeSpan endTick(std::int64_t k) const { return axis_->getRecordEndTime(lastRecord(k)); }
    // The summed steps of the block's records.
    DateTimeSpan length(std::int64_t k) const { return axis_->getRecordsSpan(firstRecord(k), lastRecord(k)); }
    // The end tick of the axis's last record; -1 without records.
    DateTimeSpan axisEnd() const {
        return records_ > 0 ? axis_->getRecordEndTime(records_ - 1) : DateTimeSpan(-1);
    }
    // The block of the record at t: the record holding t, else (in a pause) the next one for a start
    // and the previous one for an end; -1 without records or outside them.
    std::int64_t blockAt(const DateTimeSpan& t, bool forStart) const {
        if (records_ <= 0)
            return -1;
        std::int64_t i = 0;
        if (t >= axis_->getFirstRecordTime()) {
            i = forStart ? axis_->getIndexAtOrAfter(t) : axis_->getIndexAtOrBefore(t);
            if (i < 0)
                i = records_ - 1;
            i = std::min(i, records_ - 1);
        } else if (!forStart) {
            return -1;
        }
        return i / factor_;
    }

private:
    std::shared_ptr<const SeqCommon> axis_;
    std::int64_t factor_;
    std::int64_t records_;
};

template <class R, class I>
class SeqAgregSingleBuffer {
public:
    using Traits = AgregLevelTraits<R, I>;

    // aggregator: built and prepared by the owner for factor and the axis's longest step.
    SeqAgregSingleBuffer(Sequence<R, I>* owner, std::int64_t factor, std::shared_ptr<const SeqCommon> axis,
                         std::uint64_t generation);
    SeqAgregSingleBuffer(const SeqAgregSingleBuffer&) = delete;
    SeqAgregSingleBuffer& operator=(const SeqAgregSingleBuffer&) = delete;
    virtual ~SeqAgregSingleBuffer() = default;

    // Both ticks lie at or before the end of the last block written.
    bool hasData(const DateTimeSpan& first, const DateTimeSpan& last) const {
        const DateTimeSpan key = lastKey();
        return data.lastIndex() >= 0 && first <= key && last <= key;
    }
    bool isComplete() const { return data.lastIndex() + 1 >= grid.blockCount() && data.lastIndex() >= 0; }
    DateTimeSpan lastKey() const { return data.lastKey(); }
    // Blocks written so far.
    std::int64_t blocksWritten() const { return data.lastIndex() + 1; }

    // Keeps the first record offered: it carries what blocks do not store (band layout, descriptor).
    void setTemplate(const R& record) {
        if (hasTemplate_.load(std::memory_order_acquire))
            return;
        std::lock_guard guard(templateMutex_);
        if (!templateRecord_) {
            templateRecord_ = record;
            hasTemplate_.store(true, std::memory_order_release);
        }
    }
    std::optional<R> templateRecord() const {
        if (!hasTemplate_.load(std::memory_order_acquire))
            return std::nullopt;
        std::lock_guard guard(templateMutex_);
        return templateRecord_;
    }

    // Appends the aggregator's current block as the next block of the level: the state (3 when the
    // aggregator is not enabled, 2 without a valid record, else 0), the OR of its records' flags, the
    // coverage and missing count, and its value or values. False when nothing could be stored.
    bool write(const SeqAgregFunc<R, I>& from, const DateTimeSpan& length, float coverage,
               std::uint32_t count);
    // Ends writing once the level is complete.
    void closeWriting() { data.closeFile(); }

    Sequence<R, I>* owner;
    SeqAgregSingleBufferData data;
    const std::int64_t factor;
    SeqAgregFunc<R, I> aggregator;
    const DateTimeSpan baseStep;
    const DateTimeSpan blockLength;
    std::atomic<std::int64_t> lastBlockLength{0};
    const DateTimeSpan endTick;
    const AgregBlockGrid grid;
    const std::uint64_t generation;
    // Held by the build that writes the level, for its whole run.
    std::mutex buildMutex;
    // Called after every block written (the buffer wakes the readers waiting for blocks).
    std::function<void()> onWritten;

private:
    mutable std::mutex templateMutex_;
    std::atomic<bool> hasTemplate_{false};
    std::optional<R> templateRecord_;
    std::vector<float> values_;  // the writing build's
};

template <class R, class I>
bool SeqAgregSingleBuffer<R, I>::write(const SeqAgregFunc<R, I>& from, const DateTimeSpan& length,
                                       float coverage, std::uint32_t count) {
    const BlockFunc<R>& b = from.func();
    const std::int64_t k = data.lastIndex() + 1;
    if (k >= grid.blockCount())
        return false;
    const int kind = agregFillKind(from);
    const auto state = static_cast<std::uint8_t>(kind == fill_kind::unreduced ? 3
                                                 : kind == fill_kind::noData  ? 2
                                                                              : 0);
    const bool flag = b.statusFlags() != 0;
    const DateTimeSpan key = grid.endTick(k);
    lastBlockLength.store(length.span, std::memory_order_release);
    bool written = false;
    if constexpr (Traits::storage == AgregStorage::scalar) {
        written = data.writeValue(b.resultAsFloat(), key, flag, state, coverage, count);
    } else if constexpr (Traits::storage == AgregStorage::vector) {
        b.bandResults(values_);
        written = data.writeValues(values_, key, flag, state, coverage, count);
    } else {
        (void)coverage;
        (void)count;
        (void)key;
        (void)flag;
        (void)state;
    }
    if (written && onWritten)
        onWritten();
    return written;
}

#pragma once

// Reduction of a block of consecutive records of a sequence to one record of the same type. A block
// function hears the records through both callback interfaces, takes already reduced partial blocks
// and runs of missing slots, counts what it has seen and hands out the block's result. Its owner feeds
// one block, takes the result and resets it for the next block.

#include <cstdint>
#include <vector>

#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/SeqResultFuncEx.hpp"

template <class T>
class BlockFunc : public SeqResultFunc<T>, public SeqResultFuncEx<T> {
public:
    using Count = std::int64_t;

    BlockFunc() { BlockFunc::reset(); }
    BlockFunc(const BlockFunc&) = default;
    BlockFunc& operator=(const BlockFunc&) = default;
    ~BlockFunc() override = default;

    // A valid record. Kinds reduce the record before or after this base step.
    bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) override {
        (void)record;
        ++validCount_;
        onTick(endTick, status);
        lastValidTick_ = endTick;
        return *continueFlag_ != 0;
    }
    // Fill kinds 0 and 1 are records; any other kind is an empty slot that is not reduced.
    bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status,
                    int fillKind) override {
        if (fill_kind::hasValue(fillKind))
            return (*this)(record, endTick, status);
        ++emptyCount_;
        onTick(endTick, status);
        return *continueFlag_ != 0;
    }
    // Bit 0 of periodFlags counts the break's slots as missing. Without a step no slot is counted, but
    // the length still is.
    void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                 unsigned char periodFlags) override {
        (void)lastTick;
        if ((periodFlags & 1) == 0)
            return;
        const Count n = step_.GetTotalMilliseconds() < 1
                            ? 0
                            : length.GetTotalMilliseconds() / step_.GetTotalMilliseconds();
        missingCount_ += n;
        missingLength_ += length;
    }
    // Heard through either interface: the block function has one record step.
    void onStep(const DateTimeSpan& step) override { step_ = step; }

    // Every call operator answers the byte this points to (not owned); until set, always "go on".
    BlockFunc* setContinueFlag(const unsigned char* flag) {
        continueFlag_ = flag != nullptr ? flag : &goOn;
        return this;
    }

    DateTimeSpan& step() { return step_; }
    Count& validCount() { return validCount_; }
    Count& emptyCount() { return emptyCount_; }
    Count& missingCount() { return missingCount_; }
    DateTimeSpan& missingLength() { return missingLength_; }
    DateTimeSpan& lastTick() { return lastTick_; }
    DateTimeSpan& lastValidTick() { return lastValidTick_; }
    unsigned char& heldFlag() { return heldFlag_; }
    unsigned char& statusFlags() { return statusFlags_; }
    const DateTimeSpan& step() const { return step_; }
    Count validCount() const { return validCount_; }
    Count emptyCount() const { return emptyCount_; }
    Count missingCount() const { return missingCount_; }
    const DateTimeSpan& missingLength() const { return missingLength_; }
    const DateTimeSpan& lastTick() const { return lastTick_; }
    const DateTimeSpan& lastValidTick() const { return lastValidTick_; }
    unsigned char statusFlags() const { return statusFlags_; }

    Count recordCount() const { return validCount_ + emptyCount_; }
    // True when the block has nothing to give: no valid record, or (in the kinds) no usable value.
    virtual bool isEmpty() const { return validCount_ == 0; }

    // Starts a new block. The held flag and the continue flag keep their values.
    virtual void reset() {
        step_ = DateTimeSpan();
        validCount_ = 0;
        emptyCount_ = 0;
        missingCount_ = 0;
        missingLength_ = DateTimeSpan();
        lastTick_ = DateTimeSpan();
        lastValidTick_ = DateTimeSpan();
        statusFlags_ = 0;
    }

    virtual unsigned char onTick(const DateTimeSpan& endTick, unsigned char status) {
        lastTick_ = endTick;
        statusFlags_ |= status;
        return status;
    }

    // A partial block carrying one value per band; the base takes the first value.
    virtual bool addBlockValues(const float* values, unsigned count, const DateTimeSpan& endTick,
                                unsigned char status, int fillKind, const Count& kValid, const Count& kEmpty,
                                const Count& kMissing) {
        (void)count;
        return addBlock(values, endTick, status, fillKind, kValid, kEmpty, kMissing);
    }
    // An already reduced partial block with its own counts. The base counts it without looking at the
    // value.
    virtual bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                          const Count& kValid, const Count& kEmpty, const Count& kMissing) {
        (void)value;
        validCount_ += kValid;
        emptyCount_ += kEmpty;
        missingCount_ += kMissing;
        onTick(endTick, status);
        if (fill_kind::hasValue(fillKind))
            lastValidTick_ = endTick;
        return *continueFlag_ != 0;
    }

    // Fills no-data slots from tick through until, not past the end of the current block; advances
    // tick and answers whether the block is complete. The owner calls it while tick <= until and ends
    // the block after each true answer. A step below 1 ms fills nothing and moves tick past until, so
    // that such a loop ends; a block length below 1 counts as 1.
    virtual bool fillEmpty(DateTimeSpan& tick, const DateTimeSpan& until, const DateTimeSpan& step,
                           bool counted, const Count& blockLength) {
        heldFlag_ = 0;
        const std::int64_t stepMs = step.GetTotalMilliseconds();
        if (stepMs < 1) {
            tick = until + DateTimeSpan(1);
            return false;
        }
        const Count length = blockLength < 1 ? 1 : blockLength;
        const Count n = (until - tick).GetTotalMilliseconds() / stepMs + 1;
        const Count rem = length - recordCount() % length;
        const Count k = n >= rem ? rem : n;
        emptyCount_ += k;
        if (counted) {
            missingCount_ += k;
            missingLength_ += step * k;
        }
        tick += step * k;
        lastTick_ = tick - step;
        return n >= rem;
    }

    // Lets one source record stand for every slot from tick through until, within the current block.
    // The record is reduced once per block; the slots are counted as valid.
    virtual bool fillHeld(const T& record, DateTimeSpan& tick, const DateTimeSpan& until,
                          const DateTimeSpan& step, unsigned char status, const Count& blockLength,
                          DateTimeSpan& ownerTick) {
        const std::int64_t stepMs = step.GetTotalMilliseconds();
        if (stepMs < 1) {
            tick = until + DateTimeSpan(1);
            return false;
        }
        const Count length = blockLength < 1 ? 1 : blockLength;
        Count n = (until - tick).GetTotalMilliseconds() / stepMs + 1;
        if (n < 0)
            n = 0;
        const Count rem = length - recordCount() % length;
        if (heldFlag_ == 0) {
            (*this)(record, until, status);
            --validCount_;
        }
        const Count k = n >= rem ? rem : n;
        validCount_ += k;
        tick += step * k;
        ownerTick += step * k;
        lastTick_ = tick - step;
        if (n >= rem) {
            heldFlag_ = 0;
            return true;
        }
        heldFlag_ = 1;
        return false;
    }

    // Whether whole source records spanning several steps are taken through fillHeld.
    virtual bool takesSpans() const { return false; }

    virtual T result() const = 0;
    // Per-band results of a spectrum block function; the count of bands.
    virtual unsigned bandResults(std::vector<float>& out) const {
        (void)out;
        return 0;
    }
    virtual float resultAsFloat() const { return 0.0f; }
    // The record whose non-reduced fields the result takes.
    virtual void setTemplate(const T& record) { (void)record; }

protected:
    // Whether the owner's continue flag says "go on".
    bool goingOn() const { return *continueFlag_ != 0; }

private:
    static constexpr unsigned char goOn = 1;

    DateTimeSpan lastTick_;
    DateTimeSpan lastValidTick_;
    Count validCount_ = 0;
    Count emptyCount_ = 0;
    Count missingCount_ = 0;
    DateTimeSpan missingLength_;
    unsigned char statusFlags_ = 0;
    const unsigned char* continueFlag_ = &goOn;
    DateTimeSpan step_;
    unsigned char heldFlag_ = 0;
};

#pragma once

// Block functions of sequences of single values (Int100 forces and the like, or plain doubles): one
// scalar block function S does the reduction on the values as doubles, and a scaled result is rounded
// back, floor(x * scale + 0.5). S sees every record, run and break the wrapper sees, so its counts are the
// block's; isEmpty is S's answer, which also covers a reduction that came out not finite.

#include "core/base/FixedPoint.hpp"
#include "core/engine/BlockFunc.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/engine/SimpleBlockFuncAvg.hpp"

namespace simple_block_t {
// Plain numbers pass as they are; scaled types convert through their own rounding.
inline double toDouble(double x) {
    return x;
}
template <class T>
double toDouble(const T& v) {
    return v.toDouble();
}
}  // namespace simple_block_t

template <class T, class S>
class SimpleBlockFuncT : public BlockFunc<T> {
public:
    using typename BlockFunc<T>::Count;
    using BlockFunc<T>::operator();

    explicit SimpleBlockFuncT(const double& parameter = 0.0) : s_(parameter) { SimpleBlockFuncT::reset(); }

    bool operator()(const T& record, const DateTimeSpan& endTick, unsigned char status) override {
        s_(simple_block_t::toDouble(record), endTick, status);
        const bool goOn = BlockFunc<T>::operator()(record, endTick, status);
        syncCounts();
        return goOn;
    }

    void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                 unsigned char periodFlags) override {
        BlockFunc<T>::onBreak(length, lastTick, periodFlags);
        syncCounts();
    }

    void onStep(const DateTimeSpan& step) override {
        s_.onStep(step);
        BlockFunc<T>::onStep(step);
    }

    // The value of a partial block is in the record's units (S's result), not scaled.
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override {
        s_.addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
        const bool goOn = BlockFunc<T>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
        syncCounts();
        return goOn;
    }

    bool fillEmpty(DateTimeSpan& tick, const DateTimeSpan& until, const DateTimeSpan& step, bool counted,
                   const Count& blockLength) override {
        const bool complete = BlockFunc<T>::fillEmpty(tick, until, step, counted, blockLength);
        syncCounts();
        return complete;
    }

    bool fillHeld(const T& record, DateTimeSpan& tick, const DateTimeSpan& until, const DateTimeSpan& step,
                  unsigned char status, const Count& blockLength, DateTimeSpan& ownerTick) override {
        const bool complete =
            BlockFunc<T>::fillHeld(record, tick, until, step, status, blockLength, ownerTick);
        syncCounts();
        return complete;
    }

    void reset() override {
        s_.reset();
        BlockFunc<T>::reset();
    }

    bool isEmpty() const override { return s_.isEmpty(); }
    T result() const override { return T(s_.result()); }
    float resultAsFloat() const override { return s_.resultAsFloat(); }

    const S& reduction() const { return s_; }

private:
    // The wrapper's own counters are the block's; S keeps the same ones for its result.
    void syncCounts() {
        s_.validCount() = this->validCount();
        s_.emptyCount() = this->emptyCount();
        s_.missingCount() = this->missingCount();
        s_.missingLength() = this->missingLength();
        s_.lastTick() = this->lastTick();
        s_.lastValidTick() = this->lastValidTick();
        s_.statusFlags() = this->statusFlags();
    }

    S s_;
};

template <class T>
class SimpleBlockFuncAvgT : public SimpleBlockFuncT<T, SimpleBlockFuncAvg> {
public:
    using SimpleBlockFuncT<T, SimpleBlockFuncAvg>::SimpleBlockFuncT;
};

template <class T>
class SimpleBlockFuncNoneT : public SimpleBlockFuncT<T, SimpleBlockFuncNone> {
public:
    using SimpleBlockFuncT<T, SimpleBlockFuncNone>::SimpleBlockFuncT;
};

// The maximum and the peak of a block are the same reduction.
template <class T>
class SimpleBlockFuncMaxT : public SimpleBlockFuncT<T, SimpleBlockFuncPeak> {
public:
    using SimpleBlockFuncT<T, SimpleBlockFuncPeak>::SimpleBlockFuncT;
};

template <class T>
class SimpleBlockFuncPeakT : public SimpleBlockFuncT<T, SimpleBlockFuncPeak> {
public:
    using SimpleBlockFuncT<T, SimpleBlockFuncPeak>::SimpleBlockFuncT;
};

extern template class SimpleBlockFuncT<Int100, SimpleBlockFuncAvg>;
extern template class SimpleBlockFuncT<Int100, SimpleBlockFuncNone>;
extern template class SimpleBlockFuncT<Int100, SimpleBlockFuncPeak>;

#pragma once

// Reduction of a level sequence (one Db100 per record) by a scalar kind F. A record with the undefined
// level is counted but not reduced; a block without a reduced level gives the undefined level (NaN as
// a float).

#include <cmath>

#include "core/base/FixedPoint.hpp"
#include "core/engine/BlockFunc.hpp"

template <class F>
class LevelBlockFunc : public BlockFunc<Db100> {
public:
    using BlockFunc<Db100>::operator();

    explicit LevelBlockFunc(const double& parameter) : level_(parameter) { LevelBlockFunc::reset(); }

    bool operator()(const Db100& record, const DateTimeSpan& endTick, unsigned char status) override {
        if (!record.isUndefined())
            level_(record.toDouble(), endTick, status);
        return BlockFunc<Db100>::operator()(record, endTick, status);
    }
    void onStep(const DateTimeSpan& step) override {
        level_.onStep(step);
        BlockFunc<Db100>::onStep(step);
    }
    void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                 unsigned char periodFlags) override {
        level_.onBreak(length, lastTick, periodFlags);
        BlockFunc<Db100>::onBreak(length, lastTick, periodFlags);
    }
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override {
        if (fill_kind::hasValue(fillKind) && std::isnan(*value))
            level_.addBlock(value, endTick, status, fill_kind::noData, 0, kValid + kEmpty, kMissing);
        else
            level_.addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
        return BlockFunc<Db100>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
    }
    void reset() override {
        level_.reset();
        BlockFunc<Db100>::reset();
    }
    bool isEmpty() const override { return BlockFunc<Db100>::isEmpty() || level_.isEmpty(); }

    Db100 result() const override {
        return level_.isEmpty() ? Db100::fromRaw(Db100::undefinedLevel) : Db100(level_.result());
    }
    float resultAsFloat() const override {
        return level_.isEmpty() ? std::nanf("") : static_cast<float>(level_.result());
    }

    const F& level() const { return level_; }

private:
    F level_;
};

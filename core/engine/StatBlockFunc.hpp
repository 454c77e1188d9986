#pragma once

#include "core/base/FixedPoint.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/engine/VectorBlockFunc.hpp"
#include "core/types/StatResults.hpp"

// Reduces the statistical levels of a block, level by level with the scalar kind S. An undefined
// level is not reduced; a level that has no value in the block comes out undefined, not as 0 dB.
template <class S>
class StatBlockFunc : public VectorBlockFunc<StatResults, S> {
    using Base = VectorBlockFunc<StatResults, S>;

public:
    using Base::operator();

    // elementCount: the levels of the sequence's statistics.
    StatBlockFunc(int elementCount, const double& parameter) : Base(elementCount, parameter) {}

    bool operator()(const StatResults& record, const DateTimeSpan& endTick, unsigned char status) override {
        this->keepTemplate(record);
        const std::size_t n =
            record.stats.size() < this->elementCount() ? record.stats.size() : this->elementCount();
        for (std::size_t i = 0; i < n; ++i) {
            if (!record.stats[i].isUndefined())
                this->addValue(i, record.stats[i].toDouble(), endTick);
        }
        return BlockFunc<StatResults>::operator()(record, endTick, status);
    }

    StatResults result() const override {
        StatResults r = this->startResult();
        r.stats.resize(this->elementCount());
        for (std::size_t i = 0; i < this->elementCount(); ++i)
            r.stats[i] = this->hasValue(i) ? Db100(this->valueOf(i)) : Db100::fromRaw(Db100::undefinedLevel);
        return r;
    }

    // Owners store a statistics block as one record, not as a value vector.
    bool hasResultVector() const { return false; }
};

extern template class StatBlockFunc<SimpleBlockFuncNone>;

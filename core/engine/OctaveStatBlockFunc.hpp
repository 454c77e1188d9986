#pragma once

#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/engine/SimpleBlockFuncVdv.hpp"
#include "core/engine/VectorBlockFunc.hpp"
#include "core/types/OctaveStatResults.hpp"

// Reduces statistical spectra (Ln rows of band levels, one after the other) value by value with the
// scalar kind S. An undefined level is not reduced; a value that has none in the block, or whose
// reduction gives no finite level, comes out undefined.
template <class S>
class OctaveStatBlockFunc : public VectorBlockFunc<OctaveStatResults, S> {
    using Base = VectorBlockFunc<OctaveStatResults, S>;

public:
    using Base::operator();

    // elementCount: rows times bands of the sequence's tables.
    OctaveStatBlockFunc(int elementCount, const double& parameter) : Base(elementCount, parameter) {}

    bool operator()(const OctaveStatResults& record, const DateTimeSpan& endTick,
                    unsigned char status) override {
        this->keepTemplate(record);
        const std::vector<Db100>& values = record;
        const std::size_t n = values.size() < this->elementCount() ? values.size() : this->elementCount();
        for (std::size_t i = 0; i < n; ++i) {
            if (!values[i].isUndefined())
                this->addValue(i, values[i].toDouble(), endTick);
        }
        return BlockFunc<OctaveStatResults>::operator()(record, endTick, status);
    }

    OctaveStatResults result() const override {
        OctaveStatResults r = this->startResult();
        std::vector<Db100>& values = r;
        values.resize(this->elementCount());
        for (std::size_t i = 0; i < this->elementCount(); ++i)
            values[i] = this->hasValue(i) ? Db100(this->valueOf(i)) : Db100::fromRaw(Db100::undefinedLevel);
        return r;
    }

    bool hasResultVector() const { return true; }
};

extern template class OctaveStatBlockFunc<SimpleBlockFuncPeak>;
extern template class OctaveStatBlockFunc<SimpleBlockFuncMin>;
extern template class OctaveStatBlockFunc<SimpleBlockFuncVdv>;
extern template class OctaveStatBlockFunc<SimpleBlockFuncLav>;
extern template class OctaveStatBlockFunc<SimpleBlockFuncRms>;
extern template class OctaveStatBlockFunc<SimpleBlockFuncNone>;
extern template class OctaveStatBlockFunc<SimpleBlockFuncRunningLeq>;

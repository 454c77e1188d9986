#pragma once

#include <cmath>
#include <cstdint>

#include "core/engine/SimpleBlockFunc.hpp"
#include "core/engine/VectorBlockFunc.hpp"
#include "core/types/HistogramResults.hpp"

namespace histogram_block {

// A reduced class count as a count: truncated toward zero, and 0 when the class had no value or the
// number is not finite. Counts beyond the 64-bit range saturate instead of overflowing.
inline std::int64_t toCount(bool hasValue, double x) {
    if (!hasValue || !std::isfinite(x))
        return 0;
    constexpr double limit = 9223372036854775807.0;  // rounds to 2^63
    if (x >= limit)
        return INT64_MAX;
    if (x <= -limit)
        return INT64_MIN;
    return static_cast<std::int64_t>(x);
}

}  // namespace histogram_block

// Reduces the level histograms of a block class by class with the scalar kind S: the sum adds the
// class counts of all records, the running kind keeps those of the last record.
template <class S>
class HistogramBlockFunc : public VectorBlockFunc<HistogramResults, S> {
    using Base = VectorBlockFunc<HistogramResults, S>;

public:
    using Base::operator();

    // elementCount: the classes of the sequence's histograms.
    HistogramBlockFunc(int elementCount, const double& parameter) : Base(elementCount, parameter) {}

    bool operator()(const HistogramResults& record, const DateTimeSpan& endTick,
                    unsigned char status) override {
        this->keepTemplate(record);
        const std::size_t n =
            record.histogram.size() < this->elementCount() ? record.histogram.size() : this->elementCount();
        for (std::size_t i = 0; i < n; ++i)
            this->addValue(i, static_cast<double>(record.histogram[i]), endTick);
        return BlockFunc<HistogramResults>::operator()(record, endTick, status);
    }

    HistogramResults result() const override {
        HistogramResults r = this->startResult();
        r.histogram.resize(this->elementCount());
        for (std::size_t i = 0; i < this->elementCount(); ++i)
            r.histogram[i] = histogram_block::toCount(this->hasValue(i), this->valueOf(i));
        return r;
    }

    bool hasResultVector() const { return true; }
};

extern template class HistogramBlockFunc<SimpleBlockFuncSum>;
extern template class HistogramBlockFunc<SimpleBlockFuncRunningLeq>;

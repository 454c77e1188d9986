#include "core/engine/SimpleBlockFuncAvg.hpp"

SimpleBlockFuncAvg::SimpleBlockFuncAvg(const double& parameter) : SimpleBlockFunc(parameter) {}

bool SimpleBlockFuncAvg::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    accumulator_ += x;
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncAvg::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                  int fillKind, const Count& kValid, const Count& kEmpty,
                                  const Count& kMissing) {
    // Adding the bare mean would count a block of ten records as one.
    if (fill_kind::hasValue(fillKind) && kValid > 0)
        accumulator_ += static_cast<double>(*value) * static_cast<double>(kValid + kMissing);
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

double SimpleBlockFuncAvg::result() const {
    const Count n = validCount() + missingCount();
    if (n <= 0)
        return 0.0;
    return accumulator_ / static_cast<double>(n);
}

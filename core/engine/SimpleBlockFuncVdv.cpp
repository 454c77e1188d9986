#include "core/engine/SimpleBlockFuncVdv.hpp"

#include <cmath>

SimpleBlockFuncVdv::SimpleBlockFuncVdv(const double& parameter) : SimpleBlockFunc(parameter) {}

void SimpleBlockFuncVdv::addLevel(double level) {
    accumulator_ += std::pow(10.0, level / 5.0);
}

bool SimpleBlockFuncVdv::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    addLevel(x);
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncVdv::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                  int fillKind, const Count& kValid, const Count& kEmpty,
                                  const Count& kMissing) {
    if (fill_kind::hasValue(fillKind) && kValid > 0)
        addLevel(*value);
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

double SimpleBlockFuncVdv::result() const {
    if (validCount() <= 0)
        return 0.0;
    // 10 log10 of the square root, that is 5 log10 of the sum.
    return 5.0 * std::log10(accumulator_);
}

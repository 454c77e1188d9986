#pragma once

#include "core/engine/SimpleBlockFunc.hpp"

// Arithmetic mean of plain values (temperatures, speeds, forces). Counted missing slots stand in the
// mean as steps without a value of their own, as in the average level; a block without any measured
// value has no mean, whatever its missing slots.
class SimpleBlockFuncAvg : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncAvg(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    // A partial block's value is its own mean over its valid and missing slots: it weighs by them.
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
    double result() const override;
};

#pragma once

#include "core/engine/SimpleBlockFunc.hpp"

// Fourth-power sum of levels, the vibration dose: 5 log10 of the sum of 10^(L/5), not divided by the
// count. A partial block's value is already such a sum and enters as it stands.
class SimpleBlockFuncVdv : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncVdv(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
    double result() const override;
    void addLevel(double level) override;
};

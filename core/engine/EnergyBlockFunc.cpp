#include "core/engine/EnergyBlockFunc.hpp"

bool EnergyBlockFunc::operator()(const EnergyResults& record, const DateTimeSpan& endTick,
                                 unsigned char status) {
    if (!accumulated_)
        accumulated_ = record;
    else
        mergeEnergyResults(*accumulated_, record, false);
    return BlockFunc<EnergyResults>::operator()(record, endTick, status);
}

void EnergyBlockFunc::reset() {
    accumulated_.reset();
    BlockFunc<EnergyResults>::reset();
}

EnergyResults EnergyBlockFunc::result() const {
    if (!accumulated_ || validCount() <= 0)
        return EnergyResults();
    EnergyResults r = *accumulated_;
    // The merge summed the lists; the block gives their means.
    const double n = static_cast<double>(validCount());
    for (double& v : r.values1)
        v /= n;
    for (double& v : r.values2)
        v /= n;
    return r;
}

#pragma once

#include <optional>

#include "core/engine/BlockFunc.hpp"
#include "core/types/EnergyResults.hpp"

// Reduces a block of energy records by merging them: the value lists become the means of the block's
// records. Every block starts afresh; an empty block gives a default record.
class EnergyBlockFunc : public BlockFunc<EnergyResults> {
public:
    using BlockFunc<EnergyResults>::operator();

    EnergyBlockFunc() { EnergyBlockFunc::reset(); }

    bool operator()(const EnergyResults& record, const DateTimeSpan& endTick, unsigned char status) override;
    void reset() override;
    EnergyResults result() const override;

private:
    std::optional<EnergyResults> accumulated_;
};

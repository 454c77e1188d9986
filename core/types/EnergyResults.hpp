#pragma once

#include <cstdint>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Energy values aggregated over a file sequence; blocks of records are reduced by merging.
class EnergyResults : public ResultBaseEx<SeqInfo> {
public:
    // Bits of `energyMask`.
    static constexpr std::int32_t secondMinTagBit = 0x8;
    static constexpr std::int32_t durationBit = 0x80;

    EnergyResults() = default;
    explicit EnergyResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    EnergyResults(const EnergyResults&) = default;
    EnergyResults& operator=(const EnergyResults&) = default;
    ~EnergyResults() override = default;

    // The second tag as summaries show it: -1 while it is not valid.
    std::int32_t summarySecondMinTag() const {
        return (energyMask & secondMinTagBit) != 0 ? secondMinTag : -1;
    }

    std::int32_t energyMask = 0;
    std::int32_t averagedValue = 0;
    std::int32_t firstMinTag = 0;
    double firstMin = 0.0;
    std::int32_t secondMinTag = 0;
    double secondMin = 0.0;
    std::vector<double> values1;
    std::vector<double> values2;
    DateTimeSpan duration;
    std::vector<std::int64_t> counts1;
    std::vector<std::int64_t> counts2;
};

// Merges `other` into `acc`. With `halve` the lists become the mean of the two, otherwise their sum.
// Lists of different lengths are left as they are.
void mergeEnergyResults(EnergyResults& acc, const EnergyResults& other, bool halve);

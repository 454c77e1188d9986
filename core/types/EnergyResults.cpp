#include "core/types/EnergyResults.hpp"

#include <cmath>
#include <limits>

namespace {

void mergeValues(std::vector<double>& acc, const std::vector<double>& other, double d) {
    if (acc.size() != other.size())
        return;
    for (std::size_t i = 0; i < acc.size(); ++i)
        acc[i] = (acc[i] + other[i]) / d;
}

// Truncates toward zero; a sum beyond the 64-bit range saturates instead of being undefined.
std::int64_t toCount(double x) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(x))
        return 0;
    if (x >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (x < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

void mergeCounts(std::vector<std::int64_t>& acc, const std::vector<std::int64_t>& other, double d) {
    if (acc.size() != other.size())
        return;
    for (std::size_t i = 0; i < acc.size(); ++i) {
        // Wrapping sum, as the 64-bit arithmetic of the stored counts does, without signed overflow.
        const auto sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(acc[i]) +
                                                   static_cast<std::uint64_t>(other[i]));
        acc[i] = toCount(static_cast<double>(sum) / d);
    }
}

}  // namespace

void mergeEnergyResults(EnergyResults& acc, const EnergyResults& other, bool halve) {
    const double d = halve ? 2.0 : 1.0;
    // In 64 bits: the sum of two 32-bit values cannot overflow there, and the half fits again.
    acc.averagedValue =
        static_cast<std::int32_t>((static_cast<std::int64_t>(acc.averagedValue) + other.averagedValue) / 2);
    if (acc.firstMin > other.firstMin) {
        acc.firstMin = other.firstMin;
        acc.firstMinTag = other.firstMinTag;
    }
    if (acc.secondMin > other.secondMin) {
        acc.secondMin = other.secondMin;
        acc.secondMinTag = other.secondMinTag;
    }
    mergeValues(acc.values1, other.values1, d);
    mergeValues(acc.values2, other.values2, d);
    mergeCounts(acc.counts1, other.counts1, d);
    mergeCounts(acc.counts2, other.counts2, d);
    if ((acc.energyMask & EnergyResults::durationBit) != 0 &&
        (other.energyMask & EnergyResults::durationBit) != 0)
        acc.duration += other.duration;
}

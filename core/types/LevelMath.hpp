#pragma once

#include <cmath>
#include <limits>

// The arithmetic of level reductions, shared by the spectrum records' band aggregation and the
// sequence engine's scalar block functions, so that both reduce levels the same way. Levels are in
// dB; an energy is 10^(L/10).
namespace vm::levels {

// 10^(L/d): the power of a level for a divisor d (10 for energies, 5 for fourth powers).
inline double power(double level, double divisor = 10.0) {
    return std::pow(10.0, level / divisor);
}
// d·log10(sum): the level of a power sum.
inline double powerLevel(double sum, double divisor = 10.0) {
    return divisor * std::log10(sum);
}

// The divisor of an average level at an exchange rate q: q / log10(2), but exactly 10 for 3 dB.
inline double lavDivisor(double exchangeRate) {
    if (exchangeRate == 3.0)
        return 10.0;
    return exchangeRate / std::log10(2.0);
}

// Energies of signed intensity levels: a negative level stands for an intensity flowing the other
// way, with the magnitude of its absolute value.
struct SignedEnergy {
    double positive = 0.0;
    double negative = 0.0;

    void add(double level) {
        if (level < 0.0)
            negative += power(-level);
        else
            positive += power(level);
    }
    // ±10·log10(|P − N| / divisor), signed as the net intensity; NaN when both directions cancel.
    double level(double divisor = 1.0) const {
        const double net = positive - negative;
        if (net == 0.0)
            return std::numeric_limits<double>::quiet_NaN();
        return (net < 0.0 ? -1.0 : 1.0) * powerLevel(std::fabs(net) / divisor);
    }
};

}  // namespace vm::levels

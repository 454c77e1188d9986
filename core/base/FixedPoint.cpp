#include "core/base/FixedPoint.hpp"

#include <cmath>

namespace vm::fixed {

std::int32_t fromDouble(double x, double scale, std::int32_t nanValue, std::int32_t lowest) noexcept {
    const double r = std::floor(x * scale + 0.5);
    if (std::isnan(r)) {
        return nanValue;
    }
    // Converting an out-of-range double to an integer is undefined behaviour, so clamp first.
    if (r >= 2147483647.0) {
        return INT32_MAX;
    }
    if (r <= static_cast<double>(lowest)) {
        return lowest;
    }
    return static_cast<std::int32_t>(r);
}

}  // namespace vm::fixed

#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"

// Shared steps of the derived-value calculations of the meter records. A result that is not a
// finite number is no value: the caller leaves its bit clear instead of storing it.
namespace vm::meters {

// Whole seconds of a duration, as a double.
inline double wholeSeconds(const DateTimeSpan& span) {
    return static_cast<double>(span.GetTotalSeconds());
}

// 10·log10(seconds), absent for a duration under one second.
inline std::optional<double> logSeconds(const DateTimeSpan& span) {
    const double t = wholeSeconds(span);
    if (t < 1.0) {
        return std::nullopt;
    }
    return 10.0 * std::log10(t);
}

// Stores a level when it is a finite number within the range of a `Db100`.
inline bool storeLevel(Db100& out, double db) {
    if (!std::isfinite(db) || std::fabs(db) >= 21474836.0) {
        return false;
    }
    out = Db100(db);
    return true;
}

// Sets `bit` in `mask` when `stored` is true; answers `stored`.
inline bool markStored(std::uint32_t& mask, std::uint32_t bit, bool stored) {
    if (stored) {
        mask |= bit;
    }
    return stored;
}

}  // namespace vm::meters

#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// A percentage in hundredths (the stored form of noise doses in older archives).
struct Perc100 {
    std::int32_t perc100 = 0;  // persisted as "perc100"

    constexpr Perc100() = default;
    explicit Perc100(double x) noexcept : perc100(vm::fixed::fromDouble(x, 100.0, 0, INT32_MIN)) {}

    static constexpr Perc100 fromRaw(std::int32_t raw) noexcept {
        Perc100 v;
        v.perc100 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return perc100 / 100.0; }

    friend constexpr bool operator==(const Perc100&, const Perc100&) = default;
};

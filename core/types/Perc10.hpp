#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// A percentage in tenths.
struct Perc10 {
    std::int32_t perc10 = 0;  // persisted as "perc10"

    constexpr Perc10() = default;
    explicit Perc10(double x) noexcept : perc10(vm::fixed::fromDouble(x, 10.0, 0, INT32_MIN)) {}

    static constexpr Perc10 fromRaw(std::int32_t raw) noexcept {
        Perc10 v;
        v.perc10 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return perc10 / 10.0; }

    friend constexpr bool operator==(const Perc10&, const Perc10&) = default;
};

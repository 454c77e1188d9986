#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// A whole percentage.
struct Perc {
    std::int32_t perc = 0;  // persisted as "perc"

    constexpr Perc() = default;
    explicit Perc(double x) noexcept : perc(vm::fixed::fromDouble(x, 1.0, 0, INT32_MIN)) {}

    static constexpr Perc fromRaw(std::int32_t raw) noexcept {
        Perc v;
        v.perc = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return perc; }

    friend constexpr bool operator==(const Perc&, const Perc&) = default;
};

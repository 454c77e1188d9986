#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// A whole per-mille value.
struct Perm {
    std::int32_t perm = 0;  // persisted as "perm"

    constexpr Perm() = default;
    explicit Perm(double x) noexcept : perm(vm::fixed::fromDouble(x, 1.0, 0, INT32_MIN)) {}

    static constexpr Perm fromRaw(std::int32_t raw) noexcept {
        Perm v;
        v.perm = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return perm; }

    friend constexpr bool operator==(const Perm&, const Perm&) = default;
};

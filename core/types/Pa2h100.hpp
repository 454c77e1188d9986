#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// A sound exposure in Pa²h, hundredths.
struct Pa2h100 {
    std::int32_t pa2h100 = 0;  // persisted as "pa2h100"

    constexpr Pa2h100() = default;
    explicit Pa2h100(double x) noexcept : pa2h100(vm::fixed::fromDouble(x, 100.0, 0, INT32_MIN)) {}

    static constexpr Pa2h100 fromRaw(std::int32_t raw) noexcept {
        Pa2h100 v;
        v.pa2h100 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return pa2h100 / 100.0; }

    friend constexpr bool operator==(const Pa2h100&, const Pa2h100&) = default;
};

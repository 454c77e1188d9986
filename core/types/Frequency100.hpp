#pragma once

#include <compare>
#include <cstdint>

#include "core/base/FixedPoint.hpp"

// A frequency in Hz held in hundredths (a band centre of 31.5 Hz is stored as 3150).
struct Frequency100 {
    std::int32_t f100 = 0;  // persisted as "f100"

    constexpr Frequency100() = default;
    explicit Frequency100(double x) noexcept : f100(vm::fixed::fromDouble(x, 100.0, 0, INT32_MIN)) {}

    static constexpr Frequency100 fromRaw(std::int32_t raw) noexcept {
        Frequency100 v;
        v.f100 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return f100 / 100.0; }

    // Ordered so that it can key the per-band maps of the settings.
    friend constexpr auto operator<=>(const Frequency100&, const Frequency100&) = default;
};

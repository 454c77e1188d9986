#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// A frequency in Hz held in tenths (a sampling rate of 48 kHz is stored as 480000).
struct Frequency10 {
    std::int32_t f10 = 0;  // persisted as "f10"

    constexpr Frequency10() = default;
    explicit Frequency10(double x) noexcept : f10(vm::fixed::fromDouble(x, 10.0, 0, INT32_MIN)) {}

    static constexpr Frequency10 fromRaw(std::int32_t raw) noexcept {
        Frequency10 v;
        v.f10 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return f10 / 10.0; }

    friend constexpr bool operator==(const Frequency10&, const Frequency10&) = default;
};

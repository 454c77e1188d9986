#pragma once

// A frequency in Hz, kept as a double (the dominant frequency of a sound level meter record).
struct Frequency {
    double f = 0.0;  // persisted as "f"

    constexpr Frequency() = default;
    constexpr explicit Frequency(double x) noexcept : f(x) {}

    constexpr double toDouble() const noexcept { return f; }

    friend constexpr bool operator==(const Frequency&, const Frequency&) = default;
};

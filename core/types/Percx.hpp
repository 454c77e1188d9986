#pragma once

// A percentage kept as a double (noise doses, which can reach far beyond 100 %).
struct Percx {
    double perc = 0.0;  // persisted as "perc"

    constexpr Percx() = default;
    constexpr explicit Percx(double x) noexcept : perc(x) {}

    constexpr double toDouble() const noexcept { return perc; }

    friend constexpr bool operator==(const Percx&, const Percx&) = default;
};

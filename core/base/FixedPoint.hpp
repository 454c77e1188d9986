#pragma once

// Levels and other result values are kept as scaled 32-bit integers (94.37 dB is 9437), so that
// stored values, comparisons and sums do not depend on floating-point noise.

#include <compare>
#include <cstdint>

namespace vm::fixed {

// floor(x * scale + 0.5), taken on the double-precision product so that stored values match the
// ones the instruments' own software writes. Values beyond the 32-bit range saturate; NaN gives
// `nanValue`; `lowest` is the smallest value a finite input may give.
std::int32_t fromDouble(double x, double scale, std::int32_t nanValue, std::int32_t lowest) noexcept;

}  // namespace vm::fixed

// Level in dB, hundredths. In spectra -2147483648 is the undefined level of a band; a finite input
// never produces it (it saturates one above), NaN does.
struct Db100 {
    static constexpr std::int32_t undefinedLevel = INT32_MIN;

    std::int32_t db100 = 0;

    constexpr Db100() = default;
    explicit Db100(double x) noexcept
        : db100(vm::fixed::fromDouble(x, 100.0, undefinedLevel, INT32_MIN + 1)) {}

    static constexpr Db100 fromRaw(std::int32_t raw) noexcept {
        Db100 v;
        v.db100 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return db100 / 100.0; }
    constexpr bool isUndefined() const noexcept { return db100 == undefinedLevel; }

    friend constexpr bool operator==(const Db100&, const Db100&) = default;
    friend constexpr auto operator<=>(const Db100&, const Db100&) = default;
};

// Level in dB, tenths.
struct Db10 {
    std::int32_t db10 = 0;

    constexpr Db10() = default;
    explicit Db10(double x) noexcept : db10(vm::fixed::fromDouble(x, 10.0, 0, INT32_MIN)) {}

    static constexpr Db10 fromRaw(std::int32_t raw) noexcept {
        Db10 v;
        v.db10 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return db10 / 10.0; }

    friend constexpr bool operator==(const Db10&, const Db10&) = default;
    friend constexpr auto operator<=>(const Db10&, const Db10&) = default;
};

// Non-level quantity, hundredths.
struct Int100 {
    std::int32_t int100 = 0;

    constexpr Int100() = default;
    explicit Int100(double x) noexcept : int100(vm::fixed::fromDouble(x, 100.0, 0, INT32_MIN)) {}

    static constexpr Int100 fromRaw(std::int32_t raw) noexcept {
        Int100 v;
        v.int100 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return int100 / 100.0; }

    friend constexpr bool operator==(const Int100&, const Int100&) = default;
    friend constexpr auto operator<=>(const Int100&, const Int100&) = default;
};

// Non-level quantity, tenths.
struct Int10 {
    std::int32_t int10 = 0;

    constexpr Int10() = default;
    explicit Int10(double x) noexcept : int10(vm::fixed::fromDouble(x, 10.0, 0, INT32_MIN)) {}

    static constexpr Int10 fromRaw(std::int32_t raw) noexcept {
        Int10 v;
        v.int10 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return int10 / 10.0; }

    friend constexpr bool operator==(const Int10&, const Int10&) = default;
    friend constexpr auto operator<=>(const Int10&, const Int10&) = default;
};

// Quantity with three decimals, thousandths.
struct Int1000 {
    std::int32_t int1000 = 0;

    constexpr Int1000() = default;
    explicit Int1000(double x) noexcept : int1000(vm::fixed::fromDouble(x, 1000.0, 0, INT32_MIN)) {}

    static constexpr Int1000 fromRaw(std::int32_t raw) noexcept {
        Int1000 v;
        v.int1000 = raw;
        return v;
    }
    constexpr double toDouble() const noexcept { return int1000 / 1000.0; }

    friend constexpr bool operator==(const Int1000&, const Int1000&) = default;
    friend constexpr auto operator<=>(const Int1000&, const Int1000&) = default;
};

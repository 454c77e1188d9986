#pragma once

#include <cstdint>
#include <vector>

// A bit per band or total: bit i in word i / 32 at position i % 32.
struct BitMask {
    std::vector<std::uint32_t> words;
    std::uint32_t bitCount = 0;

    BitMask() = default;
    explicit BitMask(std::uint32_t bits) : words((bits + 31) / 32, 0u), bitCount(bits) {}

    std::uint32_t size() const { return bitCount; }
    bool test(std::int64_t i) const {
        if (i < 0 || i >= bitCount || static_cast<std::size_t>(i / 32) >= words.size())
            return false;
        return (words[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u;
    }
    void set(std::int64_t i, bool on = true) {
        if (i < 0 || i >= bitCount || static_cast<std::size_t>(i / 32) >= words.size())
            return;
        const std::uint32_t bit = 1u << (i % 32);
        auto& w = words[static_cast<std::size_t>(i / 32)];
        w = on ? (w | bit) : (w & ~bit);
    }

    bool operator==(const BitMask&) const = default;
};

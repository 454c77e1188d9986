#pragma once

// Which result kinds a container or a profile's result set holds: one bit per kind, numbered by the
// result container.

#include <bitset>
#include <cstddef>

class ResultsMask : public std::bitset<768> {
public:
    static constexpr std::size_t bitCount = 768;

    ResultsMask() = default;
    ResultsMask(const ResultsMask&) = default;
    ResultsMask& operator=(const ResultsMask&) = default;
    virtual ~ResultsMask() = default;
};

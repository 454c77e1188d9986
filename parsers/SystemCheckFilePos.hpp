#pragma once
// Where a system check's record lies in the instrument file. The record keeps it in its two words that
// are never stored, so that the check's sequence can read the record from the file later.

#include <cstdint>

#include "core/types/SystemCheckParams.hpp"

inline void setSystemCheckFilePos(SystemCheckParams& params, std::int64_t pos) {
    const auto u = static_cast<std::uint64_t>(pos);
    params.reserved[0] = static_cast<std::uint32_t>(u & 0xFFFFFFFFu);
    params.reserved[1] = static_cast<std::uint32_t>(u >> 32);
}

inline std::int64_t systemCheckFilePos(const SystemCheckParams& params) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(params.reserved[1]) << 32) |
                                     params.reserved[0]);
}

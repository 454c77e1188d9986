#pragma once

#include <cstdint>
#include <vector>

// Which statistical levels a record holds: the numbers n of the levels Ln, in row order.
struct StatInfo {
    std::vector<std::int32_t> statN;

    // Same numbers in the same order.
    friend bool operator==(const StatInfo&, const StatInfo&) = default;
};

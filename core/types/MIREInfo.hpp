#pragma once

#include <cstdint>

// Setup of the MIRE probe.
struct MIREInfo {
    static constexpr unsigned int classVersion = 0;

    std::int32_t probe = 20;  // probe length
    std::int32_t filter = 0;

    friend bool operator==(const MIREInfo&, const MIREInfo&) = default;
};

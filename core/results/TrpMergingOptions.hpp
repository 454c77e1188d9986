#pragma once

// Which values of single meter, vibration-meter and dosimeter records a merge keeps, and two switches of
// the merge. Copied into each merging adder.

#include <cstdint>

struct TrpMergingOptions {
    std::uint32_t slmMask = 0x7FFFFF;
    std::uint32_t vlmMask = 2047;
    std::uint32_t doseMask = 0x3FFFFFFF;
    std::uint32_t flag1 = 1;
    std::uint32_t flag2 = 1;

    friend bool operator==(const TrpMergingOptions&, const TrpMergingOptions&) = default;
};

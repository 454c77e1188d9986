#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"

// One total value of a channel's spectrum.
struct TotalInfo {
    static constexpr unsigned int classVersion = 0;

    FilterType filter;
    std::int32_t vibFilter = 0;
    Db10 calFactor;
    Db100 totalValue;

    friend bool operator==(const TotalInfo&, const TotalInfo&) = default;
};

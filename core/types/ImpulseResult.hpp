#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// One impulse of an impulse sequence.
struct ImpulseResult {
    static constexpr std::int32_t noImpulse = -1;

    std::int32_t impulseNo = noImpulse;
    Db100 impulseVal;

    friend bool operator==(const ImpulseResult&, const ImpulseResult&) = default;
};

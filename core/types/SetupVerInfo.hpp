#pragma once

#include <cstdint>

#include "core/base/FixedPoint.hpp"

// Version of the instrument setup that a measurement ran with.
struct SetupVerInfo {
    static constexpr unsigned int classVersion = 0;

    Int100 setupVersion;  // two decimals, kept in hundredths
    std::int32_t setupSubVersion = 0;

    friend bool operator==(const SetupVerInfo&, const SetupVerInfo&) = default;
};

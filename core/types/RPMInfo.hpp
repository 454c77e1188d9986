#pragma once

#include <cstdint>

// Settings of the rotational speed input.
struct RPMInfo {
    bool rpmOn = false;
    std::int32_t rpmPulse = 1;  // pulses per revolution
    bool rpmBuffer = false;

    friend bool operator==(const RPMInfo&, const RPMInfo&) = default;
};

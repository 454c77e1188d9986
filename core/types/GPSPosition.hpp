#pragma once

#include <cstdint>

// One GPS coordinate in degrees, minutes, seconds and milliseconds of arc.
struct GPSPosition {
    static constexpr unsigned int classVersion = 0;

    std::int32_t degree = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;
    std::int32_t direction = 0;

    friend bool operator==(const GPSPosition&, const GPSPosition&) = default;
};

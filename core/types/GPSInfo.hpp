#pragma once

#include <cstdint>
#include <optional>

#include "core/base/DateTime.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/GPSPosition.hpp"

// A GPS fix recorded by the instrument at the start or stop of a measurement.
struct GPSInfo {
    static constexpr unsigned int classVersion = 1;

    // Values of `signalQuality`.
    static constexpr std::int32_t noSignal = 0;
    static constexpr std::int32_t fix = 1;
    static constexpr std::int32_t dgpsFix = 2;
    static constexpr std::int32_t notAvailable = -1;
    static constexpr std::int32_t enteredByHand = -2;

    std::int32_t signalQuality = noSignal;
    DateTime dateTime;
    GPSPosition latitude;
    GPSPosition longitude;
    double altitude = 0.0;
    Int100 speed;
    std::optional<Int10> heading;  // version 1
    std::optional<Int10> hdop;     // version 1

    friend bool operator==(const GPSInfo&, const GPSInfo&) = default;
};

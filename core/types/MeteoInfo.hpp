#pragma once

#include <cstdint>
#include <optional>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"

// The weather station connected to the instrument.
class MeteoInfo {
public:
    static constexpr unsigned int classVersion = 1;

    MeteoInfo() = default;
    MeteoInfo(const MeteoInfo&) = default;
    MeteoInfo& operator=(const MeteoInfo&) = default;
    virtual ~MeteoInfo() = default;

    bool operator==(const MeteoInfo&) const = default;

    // A station type above 0 means a station was connected.
    bool isStationPresent() const { return unitType > 0; }

    std::int32_t unitNumber = 0;
    std::int32_t unitType = 0;
    Int100 softwareVersion;
    DateTimeSpan intTime;
    std::optional<std::int32_t> softwareSubVersion;  // version 1
};

#pragma once

#include <cstdint>
#include <optional>

#include "core/base/FixedPoint.hpp"
#include "core/types/CalibrationInfo.hpp"

// Settings of one group of three force channels.
class ForceInfo {
public:
    static constexpr unsigned int classVersion = 4;

    enum class StrapTypes : std::int32_t {};  // the instruments' codes, stored as they come

    // `featuresMask` bits.
    static constexpr std::uint32_t postCalibrationBit = 0x1;
    static constexpr std::uint32_t flplusThresholdBit = 0x2;
    static constexpr std::uint32_t hidePreCalibrationBit = 0x4;

    // `loggerMask` bit of the force logger.
    static constexpr std::uint32_t forceLoggerBit = 0x8;

    ForceInfo() = default;
    ForceInfo(const ForceInfo&) = default;
    ForceInfo& operator=(const ForceInfo&) = default;
    virtual ~ForceInfo() = default;

    bool operator==(const ForceInfo&) const = default;

    std::uint32_t featuresMask = 0;  // version 1
    CalibrationInfo preCalibrationInfo;
    CalibrationInfo postCalibrationInfo;  // version 1
    std::uint32_t loggerMask = 0;         // version 2; a bool "forceLogger" before
    Int100 flplusThreshold;               // version 1
    std::uint32_t flags = 0;              // version 3
    std::optional<StrapTypes> strapType;  // version 4
};

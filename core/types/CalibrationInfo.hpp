#pragma once

#include <cstdint>
#include <optional>

#include "core/base/DateTime.hpp"
#include "core/base/FixedPoint.hpp"

// One calibration of a channel: its kind, when it was made and the factor it gave.
struct CalibrationInfo {
    static constexpr unsigned int classVersion = 2;

    // `featuresMask` bit: the calibration is not valid.
    static constexpr std::uint32_t invalidBit = 0x2;
    // `calibrationType` a merge of differing calibrations leaves: no valid calibration.
    static constexpr std::int32_t noCalibration = -2;

    std::uint32_t featuresMask = 0;  // version 1
    std::int32_t calibrationType = 0;
    DateTime calibrationDateTime;
    Db100 calibrationFactor;
    std::optional<Db100> calibrationLevel;  // version 2

    // Kinds 1 to 7 are real calibrations; any other value means none.
    bool isValid() const {
        return (featuresMask & invalidBit) == 0 && calibrationType >= 1 && calibrationType <= 7;
    }

    friend bool operator==(const CalibrationInfo&, const CalibrationInfo&) = default;
};

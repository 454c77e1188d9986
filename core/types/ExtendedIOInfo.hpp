#pragma once

#include <cstdint>
#include <optional>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"

// Setup of the extended input/output port and its alarm output.
struct ExtendedIOInfo {
    static constexpr unsigned int classVersion = 4;

    std::int32_t featuresMask = 0;
    std::int32_t mode = 0;
    std::int32_t function = 0;
    std::int32_t activeLevel = 0;
    std::int32_t source = 0;
    Db100 alarmLevel;  // version 3; older archives hold it in tenths under "al"
    std::int32_t aoDirect = 0;
    std::int32_t aoDA = 0;
    std::int32_t aoSource = 0;
    std::int32_t polarisation = 0;
    std::int32_t sourceType = 0;            // version 1
    std::int32_t device = 0;                // version 2
    std::optional<DateTimeSpan> alarmTime;  // version 4

    friend bool operator==(const ExtendedIOInfo&, const ExtendedIOInfo&) = default;
};

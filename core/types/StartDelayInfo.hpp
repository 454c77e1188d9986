#pragma once

#include "core/base/DateTimeSpan.hpp"

// Delay between the start command and the start of the measurement.
struct StartDelayInfo {
    static constexpr unsigned int classVersion = 0;

    DateTimeSpan startDelay;

    friend bool operator==(const StartDelayInfo&, const StartDelayInfo&) = default;
};

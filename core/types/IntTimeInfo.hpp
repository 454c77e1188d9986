#pragma once

#include "core/base/DateTimeSpan.hpp"

// The integration period of a measurement.
struct IntTimeInfo {
    static constexpr unsigned int classVersion = 0;

    DateTimeSpan intTime;

    friend bool operator==(const IntTimeInfo&, const IntTimeInfo&) = default;
};

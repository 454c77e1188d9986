#pragma once

#include <cstdint>
#include <vector>

#include "core/base/DateTimeSpan.hpp"

// The pauses set up for a measurement.
struct PauseInfo {
    static constexpr unsigned int classVersion = 0;

    struct SinglePause {
        static constexpr unsigned int classVersion = 0;

        std::int32_t no = 0;
        bool enabled = false;
        DateTimeSpan start;
        DateTimeSpan stop;

        friend bool operator==(const SinglePause&, const SinglePause&) = default;
    };

    std::vector<SinglePause> pauses;

    friend bool operator==(const PauseInfo&, const PauseInfo&) = default;
};

#pragma once

#include <cstdint>
#include <vector>

#include "core/base/DateTimeSpan.hpp"

// Splitting of the logger into periods.
class LoggerSplitInfo {
public:
    static constexpr unsigned int classVersion = 0;

    LoggerSplitInfo() = default;
    LoggerSplitInfo(const LoggerSplitInfo&) = default;
    LoggerSplitInfo& operator=(const LoggerSplitInfo&) = default;
    virtual ~LoggerSplitInfo() = default;

    bool operator==(const LoggerSplitInfo&) const = default;

    std::int32_t mode = 0;
    std::vector<DateTimeSpan> times;
};

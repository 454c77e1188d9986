#pragma once

#include <string>

#include "core/base/DateTimeSpan.hpp"

// One record of a merged sequence: the source file the record came from and that source's elapsed
// time. The default value (no name, zero span) is the empty record.
struct MergedResult {
    std::wstring filename;
    DateTimeSpan elapsedTime;

    friend bool operator==(const MergedResult&, const MergedResult&) = default;
};

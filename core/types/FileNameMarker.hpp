#pragma once
// A point of a measurement that names data kept elsewhere: a file, or a part of the audio recorded
// beside it (a wave part).

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"

struct FileNameMarker {
    std::int64_t time = 0;  // ms on the measurement's time line (which starts at 1)
    std::wstring name;
    DateTimeSpan length;
    bool isWave = false;
    bool flag2 = false;  // a wave part whose audio file is missing
    DateTimeSpan skip;

    friend bool operator==(const FileNameMarker&, const FileNameMarker&) = default;
};

// The markers of one kind of a measurement, in the order they were added.
using FileNameMarkers = std::vector<FileNameMarker>;

#pragma once
// Where the values of one logger-body block lie in the instrument file and which time they cover; the
// sequences built after the body read the values from there later.

#include <cstdint>

struct BlockRef {
    std::int64_t startTime = 0;  // ms on the reader's time line (measurement start = 1)
    std::int64_t length = 0;     // ms
    std::int64_t filePos = 0;    // file position of the payload part holding the values

    friend bool operator==(const BlockRef&, const BlockRef&) = default;
};

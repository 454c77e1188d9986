#pragma once
// Where the record readers write their lines for the parse log. The parser forwards them to its
// attached log; a reader given no RecordLog writes nothing.

#include <cstdint>
#include <string>

class RecordLog {
public:
    virtual ~RecordLog() = default;
    // `position` is the file position the line is about; a negative one writes the text alone.
    virtual void logText(const std::wstring& text, std::int64_t position) = 0;
};

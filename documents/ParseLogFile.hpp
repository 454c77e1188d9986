#pragma once
// The parse log of an opened measurement file: a text file (UTF-8) beside it that the parser writes
// its lines to. Open truncates or appends and writes no header; lines about a file position carry
// the position first, in decimal or, when asked, in hexadecimal.

#include <cstdio>
#include <string>

#include "core/base/Logger.hpp"
#include "parsers/RecordLog.hpp"

class ParseLogFile : public Logger, public RecordLog {
public:
    ParseLogFile() = default;
    ~ParseLogFile() override;

    // False when no file is open, or the write failed.
    bool Write(std::wstring_view text) override;
    // 0, or the system error code; -1 when the seek to the end of an appended log fails.
    int Open(std::wstring_view path, bool append) override;
    void Close() override;
    bool isOpen() const noexcept { return file_ != nullptr; }

    void setOffsetsInHex(bool hex) noexcept { hex_ = hex; }
    void logText(const std::wstring& text, std::int64_t position) override;

private:
    std::FILE* file_ = nullptr;
    bool hex_ = false;
};

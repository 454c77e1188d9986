#include "documents/ParseLogFile.hpp"

#include <cerrno>
#include <cwchar>

#include "core/base/TextConv.hpp"

ParseLogFile::~ParseLogFile() {
    Close();
}

bool ParseLogFile::Write(std::wstring_view text) {
    if (!file_)
        return false;
    const std::string bytes = WideToUtf8(text);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        return false;
    return std::fflush(file_) == 0;
}

int ParseLogFile::Open(std::wstring_view path, bool append) {
    Close();
    const std::string name = WideToUtf8(path);
    errno = 0;
    file_ = std::fopen(name.c_str(), append ? "a+b" : "w+b");
    if (!file_)
        return errno != 0 ? errno : -1;
    if (append && std::fseek(file_, 0, SEEK_END) != 0) {
        Close();
        return -1;
    }
    return 0;
}

void ParseLogFile::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void ParseLogFile::logText(const std::wstring& text, std::int64_t position) {
    if (position < 0) {
        Log(text);
        return;
    }
    wchar_t buf[32];
    std::swprintf(buf, 32, hex_ ? L"%llX\t" : L"%lld\t", static_cast<long long>(position));
    Log(std::wstring(buf) + text);
}

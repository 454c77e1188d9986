#include "parsers/FileHeader.hpp"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <string_view>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"

FileInfo::FileType decodeFileType(std::uint16_t typeWord) {
    using T = FileInfo::FileType;
    if (typeWord == 0)
        return {T::Logger};
    switch (typeWord >> 8) {
        case 0:
            return {T::Result};
        case 1:
            return {T::Report};
        case 2:
            return {T::Setup};
        case 3:
            return {T::Logger};
        case 4:
            return {T::CommentedLogger};
        case 0x40:
            return {T::InstrumentAudio};
        default:
            return {T::Unknown};
    }
}

namespace {

bool readBytes(std::istream& in, char* buffer, std::size_t count) {
    in.read(buffer, static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

bool readWord(std::istream& in, std::uint16_t& word) {
    unsigned char b[2];
    if (!readBytes(in, reinterpret_cast<char*>(b), 2))
        return false;
    word = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

// The text of a NUL-ended 9-byte buffer.
std::wstring widen(const char* buffer) {
    return AnsiToWide(std::string_view(buffer, std::strlen(buffer)));
}

bool isBlankOrNul(wchar_t c) {
    return c == L'\0' || std::iswspace(static_cast<wint_t>(c));
}

std::wstring trimmed(const std::wstring& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlankOrNul);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankOrNul).base();
    return first < last ? std::wstring(first, last) : std::wstring();
}

}  // namespace

void readFileHeader(std::istream& in, std::uint16_t payloadWords, FileInfo& info, bool refuseSetupFiles) {
    char buffer[9] = {};
    if (!readBytes(in, buffer, 8))
        return;
    // Only the tail is trimmed: leading blanks are part of the name.
    for (int i = 7; i >= 0 && (buffer[i] == ' ' || buffer[i] == '\0'); --i)
        buffer[i] = '\0';
    info.name = widen(buffer);

    std::uint16_t typeWord = 0;
    if (!readWord(in, typeWord))
        return;
    info.fileType = decodeFileType(typeWord);
    if (refuseSetupFiles && info.fileType.type == FileInfo::FileType::Setup)
        throw UnsupportedSetupFileException();

    std::uint16_t date = 0;
    std::uint16_t time = 0;
    if (!readWord(in, date) || !readWord(in, time))
        return;
    info.date = DateTime(date, time);

    std::memset(buffer, 0, sizeof buffer);
    if (!readBytes(in, buffer, 8))
        return;
    std::replace(buffer, buffer + 8, '\xFF', '\0');
    info.title = trimmed(widen(buffer));

    if (payloadWords < 13)
        return;
    if (!readWord(in, date) || !readWord(in, time))
        return;
    if (date == 0 && time == 0)
        info.date2 = DateTime(std::int64_t{0});  // 1 January 1970 00:00:00
    else
        info.date2 = DateTime(date, time);
}

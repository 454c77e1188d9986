#include "parsers/HeaderRecordWriter.hpp"

#include "core/base/TextConv.hpp"

namespace header_records {

std::uint16_t packedDateWord(const DateTime& t, bool dayBefore2000) {
    if (!t.IsValid())
        return 0;
    const int year = t.GetYear();
    if (year < 2000)
        return dayBefore2000 ? static_cast<std::uint16_t>(t.GetDay() & 0x1F) : 0;
    if (year > 2127)
        return 0;
    return static_cast<std::uint16_t>((year - 2000) << 9 | t.GetMonth() << 5 | t.GetDay());
}

std::uint16_t packedTimeWord(const DateTime& t) {
    if (!t.IsValid())
        return 0;
    return static_cast<std::uint16_t>((t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond()) >> 1);
}

void appendWord(std::vector<std::uint8_t>& out, std::uint32_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
}

void appendText8(std::vector<std::uint8_t>& out, const std::wstring& text) {
    std::string narrow = WideToAnsi(text);
    narrow.resize(8, '\0');
    out.insert(out.end(), narrow.begin(), narrow.end());
}

std::uint16_t fileKindWord(FileInfo::FileType::Type type) {
    switch (type) {
        case FileInfo::FileType::Result:
            return 0x0001;
        case FileInfo::FileType::Report:
            return 0x0100;
        case FileInfo::FileType::Setup:
            return 0x0200;
        case FileInfo::FileType::Logger:
            return 0x0300;
        default:
            return 0;
    }
}

void appendFileHeaderRecord(std::vector<std::uint8_t>& out, const FileInfo& h) {
    const std::uint16_t kind = fileKindWord(h.fileType.type);
    if (kind == 0)
        return;
    out.push_back(0x01);
    out.push_back(0x0C);
    appendText8(out, h.name);
    appendWord(out, kind);
    appendWord(out, packedDateWord(h.date));
    appendWord(out, packedTimeWord(h.date));
    appendText8(out, h.title);
}

bool writeStreamWord(std::ostream& out, std::uint16_t w) {
    const char b[2] = {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
    out.write(b, 2);
    return out.good();
}

bool writeStreamLong(std::ostream& out, std::int64_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return writeStreamWord(out, static_cast<std::uint16_t>(u & 0xFFFF)) &&
           writeStreamWord(out, static_cast<std::uint16_t>(u >> 16));
}

}  // namespace header_records

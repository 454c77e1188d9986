#pragma once
// What every writer of header records 1 and 2 shares (the setup editor heads its binary setup files
// with them): packed date and time words, little-endian words into a byte vector or an open stream,
// fixed 8-byte texts, and record 1 itself, which both parser lineages write alike.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/types/FileInfo.hpp"

namespace header_records {

// The packed date word ((year - 2000) << 9 | month << 5 | day). An invalid time gives 0, and so does
// a year the seven year bits cannot hold (after 2127) rather than a wrapped year. A year before 2000
// gives the day alone with `dayBefore2000`, else 0.
std::uint16_t packedDateWord(const DateTime& t, bool dayBefore2000 = false);
// Seconds of the day halved; 0 for an invalid time.
std::uint16_t packedTimeWord(const DateTime& t);

void appendWord(std::vector<std::uint8_t>& out, std::uint32_t w);
// Narrow text in a field of 8 bytes, NUL-padded; longer text is cut so the record keeps its size.
void appendText8(std::vector<std::uint8_t>& out, const std::wstring& text);

// The file-kind word of record 1, or 0 for a kind no setup file is written as. A result file gets a
// word of high byte 0, which the header reader takes back as a result file (0x0100 reads as a
// report).
std::uint16_t fileKindWord(FileInfo::FileType::Type type);
// Appends record 1 (24 bytes: header word, name, kind word, date, time, text) for a result, report,
// setup or logger file; nothing for any other kind.
void appendFileHeaderRecord(std::vector<std::uint8_t>& out, const FileInfo& header);
constexpr std::size_t fileHeaderRecordSize = 24;

// Little-endian words and 32-bit values (low word first) into an open stream; false when it failed.
bool writeStreamWord(std::ostream& out, std::uint16_t w);
bool writeStreamLong(std::ostream& out, std::int64_t v);

}  // namespace header_records

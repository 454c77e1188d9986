#pragma once
// Fills a SingleFile from a stored instrument file on disk: opens it, tries it as an audio recording
// when asked, reads the extra-data block in front of the instrument data and hands the rest of the
// stream to UnitFileParser::parse. Progress, cancellation and questions go to the owner's
// ParserEvents (may be null). Failures are exceptions of the ParserException family:
//   code 1  the file does not open
//   code 2  the extra-data block is missing or unreadable (a stored file always begins with it)
//   InvalidFileFormatException  the block carries the refused model code
// and whatever the parse routine raises. After a failure the target holds what was read.
//
// Parse flags (what the callers pass; translated for the parse routine):
//   0x0001 stop after the extra-data block        0x0002 model 0x0001: stop after the unit record
//   0x0004 model 0x0002                           0x0008 model 0x0004
//   0x0010 model 0x0008, only without 0x0008      0x0020 try an audio recording first
//   0x0040 nothing here                           0x0080 model 0x0040
//   0x0100 model 0x0080                           0x0200 model 0x0100
//   0x0400 model 0x0200 (setup files refused)     0x0800 model 0x0400
//   0x1000 model 0x4000
//
// The probe functions at the bottom parse only as far as one answer needs and answer false on any
// failure.

#include <cstdint>
#include <istream>
#include <string>

#include "core/base/DateTime.hpp"
#include "parsers/TRNExtraDataHeader.hpp"
#include "parsers/UnitFileParser.hpp"

class ParserEvents;
class SingleFile;
struct UnitInfo;

class SingleFileParser {
public:
    static constexpr std::uint32_t headerOnly = 0x0001;
    static constexpr std::uint32_t tryAudio = 0x0020;

    SingleFileParser(SingleFile* target, ParserEvents* events);
    SingleFileParser(const SingleFileParser&) = delete;
    SingleFileParser& operator=(const SingleFileParser&) = delete;
    virtual ~SingleFileParser();

    // Reads the file at `path` into the target; throws on failure (see the top of this file).
    void parse(const std::wstring& path, std::uint32_t flags);

    // Where the last parse stopped reading.
    std::int64_t getEndPosition() const { return endPosition; }

    // The flags the parse routine receives for the flags of parse().
    static std::uint32_t translateFlags(std::uint32_t flags);

    SingleFile* target;
    // What the extra-data block of the last parsed file said (its serialized part is stepped over).
    TRNExtraDataHeader extraDataHeader;
    // The reading state the parse routine left, for later reads of the same file.
    UnitFileParser::ParserState state;
    // Where the instrument data begin (behind the extra-data block); 0 for an audio recording.
    std::int64_t headerEndPosition = 0;
    std::int64_t endPosition = 0;
    ParserEvents* events;

protected:
    // Answers whether the stream holds an audio recording (a wave file) and, if so, fills `out` from
    // it (see WaveFileParser); a recording that fails to read throws. Not a recording: the stream's
    // position is left where it was.
    virtual bool parseAudio(std::istream& in, const std::wstring& path, SingleFile& out);
};

// Probes. Each parses a fresh file without events and answers false when anything fails.
bool readFileDate(const std::wstring& path, DateTime& date);
bool readUnitInfo(const std::wstring& path, UnitInfo& unit, DateTime& startTime);
bool readEndPosition(const std::wstring& path, std::int64_t& position);
bool isCommentedLoggerFile(const std::wstring& path);
bool isLoggerFile(const std::wstring& path);
bool isResultFile(const std::wstring& path);
bool canParse(const std::wstring& path);

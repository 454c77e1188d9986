#pragma once
// The locals of one LoggerBodyReader::readLoggerData call, shared by its handler files only.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "parsers/LoggerBodyReader.hpp"

class ParserEvents;

struct LoggerBodyReader::Body {
    Body(std::istream& in, std::int64_t* bodyLength, std::int64_t* recordLimit, SeqCommon* timeAxis,
         SeqCommon* meteoAxis, SeqCommon* srAxis, bool append)
        : in(in),
          bodyLength(bodyLength),
          recordLimit(recordLimit),
          timeAxis(timeAxis),
          meteoAxis(meteoAxis),
          srAxis(srAxis),
          append(append) {}

    std::istream& in;
    std::int64_t* bodyLength;
    std::int64_t* recordLimit;
    SeqCommon* timeAxis;
    SeqCommon* meteoAxis;
    SeqCommon* srAxis;
    bool append;

    // Stream position kept here rather than asked of the stream: asking costs a system call per
    // record on file streams.
    std::int64_t pos = 0;
    std::int64_t bodyStart = 0;
    std::int64_t limit = 0;  // first byte after the body; nothing is read from there on

    std::uint16_t word = 0;
    std::int64_t recordPos = 0;
    std::int64_t recNo = 0;
    std::int64_t curTime = 1;
    DateTimeSpan step;
    SeqPeriod curPeriod;
    std::int64_t consumed = 0;
    std::uint32_t recordSize = 0;
    std::vector<std::uint8_t> recordBuf;
    DateTimeSpan intTime;
    bool logOn = false;
    int logLevel = 0;
    bool isEventFrame = false;
    std::int32_t eventNo = 0;
    bool isSR = false;
    bool prevWasSR = false;
    bool endAtEndWord = false;
    bool timeAxisWasEmpty = true;
    bool srAxisWasEmpty = true;
    bool deferredEvent = false;
    std::vector<char> copyBuf;
    std::int64_t nextProgress = 0;
    std::int64_t progressStep = 0;
    ParserEvents* owner = nullptr;

    // Reads n bytes; true when all came. Keeps `pos`.
    bool read(void* dst, std::int64_t n) {
        in.read(static_cast<char*>(dst), static_cast<std::streamsize>(n));
        pos += in.gcount();
        return in.gcount() == n;
    }
    bool readWord(std::uint16_t& w) {
        std::uint8_t b[2];
        if (!read(b, 2))
            return false;
        w = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    void seek(std::int64_t to) {
        in.clear(in.rdstate() & ~std::ios_base::eofbit);
        in.seekg(static_cast<std::streamoff>(to));
        pos = to;
    }
    // Bytes of the body left from `at`.
    std::int64_t leftFrom(std::int64_t at) const { return limit - at; }
};

namespace loggerbody {

constexpr std::uint16_t undefinedWord = 0xD000;

// Parse-log texts.
constexpr unsigned textEndOfFile = 5051;
constexpr unsigned textLoggerData = 5054;
constexpr unsigned textMarkerFound = 5056;
constexpr unsigned textBreakFound = 5057;
constexpr unsigned textPauseFound = 5058;
constexpr unsigned textEventFrame = 5059;
constexpr unsigned textRecordFound = 5060;
constexpr unsigned textFileNameMarker = 5061;
constexpr unsigned textEventFound = 5083;
constexpr unsigned textRecordSize = 5111;
constexpr unsigned textSRMarker = 5137;
constexpr unsigned textBlockMarker = 5715;
constexpr unsigned textPartlyRead = 5716;
constexpr unsigned textMarkerRecord = 5717;
constexpr unsigned textCommentMarker = 5442;
constexpr unsigned textAlarmMarker = 5685;
constexpr unsigned textSmsFor = 5899;
constexpr unsigned textMailFor = 5900;
constexpr unsigned textWaveNameMarker = 5719;

std::wstring hexWord(std::uint16_t w, int digits);

}  // namespace loggerbody

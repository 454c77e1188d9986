#pragma once
// The header of one record of an instrument file's record stream.
//
// A record begins with a little-endian word W: bits 0-7 the record id, bits 8-15 the record's total
// length L in words (header included). L = 0 is the long form: a second word N follows with the total
// length in words, both header words included. Payload lengths are taken in 16-bit arithmetic (N of 0
// or 1 wraps round). The next header lies at payload start + 2 x payload words, except behind the
// logger data, whose body runs past its declared payload.
//
// The word 0xFFFF ends the stream; running out of bytes where a header word is expected reads as
// that same end marker.

#include <cstdint>
#include <istream>
#include <vector>

class RecordLog;

struct RecordHeader {
    static constexpr std::uint16_t endMarkerWord = 0xFFFF;
    static constexpr std::uint16_t endMarkerId = 0xFF;
    static constexpr std::uint16_t fileHeaderId = 1;
    static constexpr std::uint16_t unitId = 2;
    static constexpr std::uint16_t loggerDataId = 4;

    std::uint16_t id = 0;
    std::uint16_t rawLength = 0;     // L of the short form, N of the long form
    std::uint16_t payloadWords = 0;  // words behind the header words
    std::int64_t position = -1;      // where the header word was read (log position)
    bool longForm = false;
    bool endOfStream = false;  // no header word left: reported as the end marker
    bool cutHeader = false;    // with endOfStream: the stream ended inside the header word

    bool isEndMarker() const { return id == endMarkerId && rawLength == 0xFF; }
    // Words the header itself takes: 1 for the short form, 2 for the long form.
    std::uint16_t headerWords() const { return longForm ? 2 : 1; }
    std::uint32_t payloadBytes() const { return 2u * payloadWords; }
};

// How a header read reports itself in the parse log.
struct RecordHeaderLogging {
    RecordLog* log = nullptr;
    // Added to stream positions in the log; a copy of a summary-results block's payload starts at
    // this file position.
    std::int64_t positionOffset = 0;
    // Reading a summary-results block's copy: its end is no end of file and is not logged.
    bool inSRBlock = false;
};

// Reads one header at the stream's position. True for a header read, the end marker and the end of
// the stream included; false when the stream failed inside a header (a read error, or a long-form
// header cut after its first word). Never throws for what the stream holds.
bool readRecordHeader(std::istream& in, RecordHeader& header, const RecordHeaderLogging& logging = {});

// Reads the record's whole payload into `payload`. False when the stream ends or fails first; the
// payload is never longer than 0xFFFF words, so the buffer stays small whatever the header says.
bool readRecordPayload(std::istream& in, const RecordHeader& header, std::vector<std::uint8_t>& payload);

// Moves the stream to the next record header (payload start + payload bytes); false when the stream
// cannot seek there.
bool skipRecordPayload(std::istream& in, const RecordHeader& header);

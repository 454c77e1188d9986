#pragma once
// Writes instrument files record by record, for tests, benchmarks and sample files. It is written
// from the byte layouts alone and shares no code with the readers, so a misreading of a layout shows
// up as a disagreement between the two.
//
// Values (all little-endian; 32-bit values low word first):
//   word(w), words({...}), byte(b), bytes(span), u32(v), i16(v)
//   db100(Db100)              a level in hundredths of a dB as a signed word (out_of_range otherwise)
//   level(optional<Db100>)    the same, or the undefined word 0xD000 for no value; undefined() alone
//   packedDate(y, m, d)       bits 15-9 year - 2000, 8-5 month, 4-0 day
//   packedTime(h, m, s)       seconds since midnight halved (odd seconds round down)
//   packedDateTime(y, mo, d, h, mi, s)   both words
//   text(s, width, pad)       narrow text cut or padded to `width` bytes
//
// Records (nest freely; each endRecord() closes the innermost one and writes its length):
//   beginRecord(id, form)     Form::Short (total <= 255 words), Form::Long, Form::Auto (short when it
//                             fits, else long)
//   endRecord()               the payload must be whole words (logic_error otherwise)
//   record(id, payloadWords, form)       a whole record in one call
//   rawHeader(word) / rawLongHeader(id, totalWords)   headers with any length, for damaged files
//   fileHeaderRecord(FileHeader)         record 1 (13 payload words with the second date, else 11)
//   unitRecord(payloadWords)             record 2
//   endMarker()                          the word 0xFFFF
//
// Logger data (record 4): its body runs past the declared payload, so the record is written with
// the payload words given and the body follows outside it:
//   beginLoggerData(payloadWords)  ... data records (bytes) and control words (word) ...
//   endLoggerData() -> body length in bytes
//   controlWord(w)  and  loggerEnd()  (0xFFFF, which ends a body whose length is not given)
//
// Output:  data(), size(), take(); withExtraDataBlock(block) puts an extra-data block in front;
//          saveTo(path) writes the bytes to a file.
//
// The extra-data block (32 header bytes, then payload records):
//   ExtraDataBlock{modelCode, multiFileFlag, reserved fields, merged-logger flags and byte, raw
//   records, a block size to state in place of the true one}; extraDataBlockBytes(block).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/FixedPoint.hpp"

namespace vm::testkit {

// One payload record of the extra-data block, written as given (length is the head's length field;
// none writes the true length).
struct ExtraDataRecord {
    std::uint16_t type = 0;
    std::vector<std::uint8_t> body;
    std::optional<std::uint16_t> length;
};

struct MergedLoggerRecord {
    std::vector<std::uint8_t> flags;  // one byte each, written as given
    std::uint8_t further = 0;
    std::optional<std::uint32_t> count;  // the flag count to state; none states flags.size()
};

struct ExtraDataBlock {
    std::uint8_t modelCode = 0;
    std::uint8_t reserved1 = 0;
    std::uint8_t reserved2 = 0;
    std::uint32_t reservedWord = 0;
    std::uint16_t multiFileFlag = 0;
    std::optional<MergedLoggerRecord> mergedLogger;
    std::vector<ExtraDataRecord> records;  // after the merged-logger record
    std::optional<std::uint16_t> statedBlockSize;
};

std::vector<std::uint8_t> extraDataBlockBytes(const ExtraDataBlock& block);

struct FileHeader {
    std::string_view name = "TEST";  // up to 8 bytes, padded with blanks
    std::uint16_t typeWord = 0x0300;
    std::uint16_t date = 0;  // packed words
    std::uint16_t time = 0;
    std::string_view title;  // up to 8 bytes, padded with NULs
    bool secondDate = true;  // 13 payload words with the second date and time
    std::uint16_t date2 = 0;
    std::uint16_t time2 = 0;
};

class RecordStreamWriter {
public:
    enum class Form { Short, Long, Auto };

    static constexpr std::uint16_t undefinedWord = 0xD000;
    static constexpr std::uint16_t endMarkerWord = 0xFFFF;

    static std::uint16_t packDate(int year, int month, int day);
    static std::uint16_t packTime(int hour, int minute, int second);

    RecordStreamWriter& word(std::uint16_t w);
    RecordStreamWriter& words(std::initializer_list<std::uint16_t> ws);
    RecordStreamWriter& words(std::span<const std::uint16_t> ws);
    RecordStreamWriter& byte(std::uint8_t b);
    RecordStreamWriter& bytes(std::span<const std::uint8_t> bs);
    RecordStreamWriter& u32(std::uint32_t v);
    RecordStreamWriter& i16(std::int16_t v);
    RecordStreamWriter& db100(Db100 v);
    RecordStreamWriter& level(std::optional<Db100> v);
    RecordStreamWriter& undefined() { return word(undefinedWord); }
    RecordStreamWriter& packedDate(int year, int month, int day);
    RecordStreamWriter& packedTime(int hour, int minute, int second);
    RecordStreamWriter& packedDateTime(int year, int month, int day, int hour, int minute, int second);
    RecordStreamWriter& text(std::string_view s, std::size_t width, char pad = ' ');

    RecordStreamWriter& beginRecord(std::uint8_t id, Form form = Form::Auto);
    RecordStreamWriter& endRecord();
    RecordStreamWriter& record(std::uint8_t id, std::span<const std::uint16_t> payloadWords,
                               Form form = Form::Auto);
    RecordStreamWriter& record(std::uint8_t id, std::initializer_list<std::uint16_t> payloadWords,
                               Form form = Form::Auto);
    RecordStreamWriter& rawHeader(std::uint16_t headerWord) { return word(headerWord); }
    RecordStreamWriter& rawLongHeader(std::uint8_t id, std::uint16_t totalWords);
    RecordStreamWriter& fileHeaderRecord(const FileHeader& header);
    RecordStreamWriter& unitRecord(std::span<const std::uint16_t> payloadWords);
    RecordStreamWriter& unitRecord(std::initializer_list<std::uint16_t> payloadWords);
    RecordStreamWriter& endMarker() { return word(endMarkerWord); }

    RecordStreamWriter& beginLoggerData(std::span<const std::uint16_t> payloadWords);
    RecordStreamWriter& beginLoggerData(std::initializer_list<std::uint16_t> payloadWords = {});
    std::size_t endLoggerData();
    RecordStreamWriter& controlWord(std::uint16_t w) { return word(w); }
    RecordStreamWriter& loggerEnd() { return word(endMarkerWord); }

    // Puts the block's bytes in front of everything written so far.
    RecordStreamWriter& withExtraDataBlock(const ExtraDataBlock& block);

    const std::vector<std::uint8_t>& data() const { return out_; }
    std::size_t size() const { return out_.size(); }
    std::vector<std::uint8_t> take();
    void saveTo(const std::filesystem::path& path) const;

private:
    struct Open {
        std::size_t start;
        Form form;
        std::uint8_t id;
    };

    std::vector<std::uint8_t> out_;
    std::vector<Open> open_;
    std::optional<std::size_t> loggerBodyStart_;
};

}  // namespace vm::testkit

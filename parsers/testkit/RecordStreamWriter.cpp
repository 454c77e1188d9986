#include "parsers/testkit/RecordStreamWriter.hpp"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace vm::testkit {

namespace {

void append16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    append16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    append16(out, static_cast<std::uint16_t>(v >> 16));
}

void set16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::vector<std::uint8_t> extraDataBlockBytes(const ExtraDataBlock& block) {
    std::vector<std::uint8_t> payload;
    if (block.mergedLogger) {
        const MergedLoggerRecord& m = *block.mergedLogger;
        append16(payload, 1);
        append16(payload, static_cast<std::uint16_t>(m.flags.size() + 9));
        append32(payload, m.count.value_or(static_cast<std::uint32_t>(m.flags.size())));
        payload.insert(payload.end(), m.flags.begin(), m.flags.end());
        payload.push_back(m.further);
    }
    for (const ExtraDataRecord& r : block.records) {
        append16(payload, r.type);
        append16(payload, r.length.value_or(static_cast<std::uint16_t>(r.body.size() + 4)));
        payload.insert(payload.end(), r.body.begin(), r.body.end());
    }
    std::vector<std::uint8_t> out = {'V', 'e', 'l', 't', 'r', 'a', 0x1A, 0x00};
    append16(out, block.statedBlockSize.value_or(static_cast<std::uint16_t>(32 + payload.size())));
    out.push_back(block.modelCode);
    out.push_back(block.reserved1);
    out.push_back(block.reserved2);
    out.push_back(0);
    append16(out, static_cast<std::uint16_t>(block.reservedWord & 0xFFFF));
    append16(out, static_cast<std::uint16_t>(block.reservedWord >> 16));
    append16(out, block.multiFileFlag);
    out.resize(32, 0);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::uint16_t RecordStreamWriter::packDate(int year, int month, int day) {
    if (year < 2000 || year > 2127 || month < 0 || month > 15 || day < 0 || day > 31)
        throw std::out_of_range("packDate: field out of range");
    return static_cast<std::uint16_t>(((year - 2000) << 9) | (month << 5) | day);
}

std::uint16_t RecordStreamWriter::packTime(int hour, int minute, int second) {
    const int seconds = hour * 3600 + minute * 60 + second;
    if (seconds < 0 || seconds / 2 > 0xFFFF)
        throw std::out_of_range("packTime: time out of range");
    return static_cast<std::uint16_t>(seconds / 2);
}

RecordStreamWriter& RecordStreamWriter::word(std::uint16_t w) {
    append16(out_, w);
    return *this;
}

RecordStreamWriter& RecordStreamWriter::words(std::initializer_list<std::uint16_t> ws) {
    return words(std::span<const std::uint16_t>(ws.begin(), ws.size()));
}

RecordStreamWriter& RecordStreamWriter::words(std::span<const std::uint16_t> ws) {
    for (std::uint16_t w : ws)
        append16(out_, w);
    return *this;
}

RecordStreamWriter& RecordStreamWriter::byte(std::uint8_t b) {
    out_.push_back(b);
    return *this;
}

RecordStreamWriter& RecordStreamWriter::bytes(std::span<const std::uint8_t> bs) {
    out_.insert(out_.end(), bs.begin(), bs.end());
    return *this;
}

RecordStreamWriter& RecordStreamWriter::u32(std::uint32_t v) {
    append32(out_, v);
    return *this;
}

RecordStreamWriter& RecordStreamWriter::i16(std::int16_t v) {
    return word(static_cast<std::uint16_t>(v));
}

RecordStreamWriter& RecordStreamWriter::db100(Db100 v) {
    if (v.db100 < -32768 || v.db100 > 32767 || static_cast<std::uint16_t>(v.db100) == undefinedWord)
        throw std::out_of_range("db100: level does not fit a defined signed word");
    return i16(static_cast<std::int16_t>(v.db100));
}

RecordStreamWriter& RecordStreamWriter::level(std::optional<Db100> v) {
    return v ? db100(*v) : undefined();
}

RecordStreamWriter& RecordStreamWriter::packedDate(int year, int month, int day) {
    return word(packDate(year, month, day));
}

RecordStreamWriter& RecordStreamWriter::packedTime(int hour, int minute, int second) {
    return word(packTime(hour, minute, second));
}

RecordStreamWriter& RecordStreamWriter::packedDateTime(int year, int month, int day, int hour, int minute,
                                                       int second) {
    packedDate(year, month, day);
    return packedTime(hour, minute, second);
}

RecordStreamWriter& RecordStreamWriter::text(std::string_view s, std::size_t width, char pad) {
    for (std::size_t i = 0; i < width; ++i)
        out_.push_back(static_cast<std::uint8_t>(i < s.size() ? s[i] : pad));
    return *this;
}

RecordStreamWriter& RecordStreamWriter::beginRecord(std::uint8_t id, Form form) {
    open_.push_back({out_.size(), form, id});
    // Room for the long form; Auto gives the second word back when the record is short enough.
    word(id);
    if (form != Form::Short)
        word(0);
    return *this;
}

RecordStreamWriter& RecordStreamWriter::endRecord() {
    if (open_.empty())
        throw std::logic_error("endRecord: no open record");
    const Open rec = open_.back();
    open_.pop_back();
    const std::size_t headerBytes = rec.form == Form::Short ? 2 : 4;
    const std::size_t payloadBytes = out_.size() - rec.start - headerBytes;
    if (payloadBytes % 2 != 0)
        throw std::logic_error("endRecord: payload is not whole words");
    const std::size_t payloadWords = payloadBytes / 2;
    Form form = rec.form;
    if (form == Form::Auto && payloadWords + 1 <= 255) {
        out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(rec.start + 2),
                   out_.begin() + static_cast<std::ptrdiff_t>(rec.start + 4));
        form = Form::Short;
    }
    if (form == Form::Short) {
        if (payloadWords + 1 > 255)
            throw std::logic_error("endRecord: record too long for the short form");
        set16(out_, rec.start, static_cast<std::uint16_t>(((payloadWords + 1) << 8) | rec.id));
    } else {
        if (payloadWords + 2 > 0xFFFF)
            throw std::logic_error("endRecord: record too long");
        set16(out_, rec.start, rec.id);
        set16(out_, rec.start + 2, static_cast<std::uint16_t>(payloadWords + 2));
    }
    return *this;
}

RecordStreamWriter& RecordStreamWriter::record(std::uint8_t id, std::span<const std::uint16_t> payloadWords,
                                               Form form) {
    beginRecord(id, form);
    words(payloadWords);
    return endRecord();
}

RecordStreamWriter& RecordStreamWriter::record(std::uint8_t id,
                                               std::initializer_list<std::uint16_t> payloadWords, Form form) {
    return record(id, std::span<const std::uint16_t>(payloadWords.begin(), payloadWords.size()), form);
}

RecordStreamWriter& RecordStreamWriter::rawLongHeader(std::uint8_t id, std::uint16_t totalWords) {
    word(id);
    return word(totalWords);
}

RecordStreamWriter& RecordStreamWriter::fileHeaderRecord(const FileHeader& h) {
    beginRecord(1, Form::Short);
    text(h.name, 8, ' ');
    word(h.typeWord);
    word(h.date);
    word(h.time);
    text(h.title, 8, '\0');
    if (h.secondDate) {
        word(h.date2);
        word(h.time2);
    }
    return endRecord();
}

RecordStreamWriter& RecordStreamWriter::unitRecord(std::span<const std::uint16_t> payloadWords) {
    return record(2, payloadWords);
}

RecordStreamWriter& RecordStreamWriter::unitRecord(std::initializer_list<std::uint16_t> payloadWords) {
    return record(2, payloadWords);
}

RecordStreamWriter& RecordStreamWriter::beginLoggerData(std::span<const std::uint16_t> payloadWords) {
    if (loggerBodyStart_)
        throw std::logic_error("beginLoggerData: a logger body is already open");
    record(4, payloadWords);
    loggerBodyStart_ = out_.size();
    return *this;
}

RecordStreamWriter& RecordStreamWriter::beginLoggerData(std::initializer_list<std::uint16_t> payloadWords) {
    return beginLoggerData(std::span<const std::uint16_t>(payloadWords.begin(), payloadWords.size()));
}

std::size_t RecordStreamWriter::endLoggerData() {
    if (!loggerBodyStart_)
        throw std::logic_error("endLoggerData: no logger body is open");
    const std::size_t length = out_.size() - *loggerBodyStart_;
    loggerBodyStart_.reset();
    return length;
}

RecordStreamWriter& RecordStreamWriter::withExtraDataBlock(const ExtraDataBlock& block) {
    if (!open_.empty() || loggerBodyStart_)
        throw std::logic_error("withExtraDataBlock: records are still open");
    const std::vector<std::uint8_t> front = extraDataBlockBytes(block);
    out_.insert(out_.begin(), front.begin(), front.end());
    return *this;
}

std::vector<std::uint8_t> RecordStreamWriter::take() {
    std::vector<std::uint8_t> result;
    result.swap(out_);
    open_.clear();
    loggerBodyStart_.reset();
    return result;
}

void RecordStreamWriter::saveTo(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out_.data()), static_cast<std::streamsize>(out_.size()));
    file.close();
    if (!file)
        throw std::system_error(std::make_error_code(std::errc::io_error), "saveTo: " + path.string());
}

}  // namespace vm::testkit

#include "parsers/PayloadReader.hpp"

#include <algorithm>
#include <string_view>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"

PayloadReader::PayloadReader(std::span<const std::uint8_t> payload, int recordId)
    : payload_(payload), recordId_(recordId) {}

void PayloadReader::throwTooShort(std::size_t neededBytes) const {
    // Record lengths count words: a byte past the payload needs one more word.
    const auto found = static_cast<int>(payload_.size() / 2);
    const auto expected = static_cast<int>((neededBytes + 1) / 2);
    throw InvalidFileFormatException(1, found, expected, recordId_);
}

void PayloadReader::require(std::size_t bytes) const {
    if (bytes > remaining())
        throwTooShort(pos_ + bytes);
}

void PayloadReader::seek(std::size_t offset) {
    if (offset > payload_.size())
        throwTooShort(offset);
    pos_ = offset;
}

void PayloadReader::skip(std::size_t bytes) {
    require(bytes);
    pos_ += bytes;
}

std::uint8_t PayloadReader::u8() {
    require(1);
    return payload_[pos_++];
}

std::uint16_t PayloadReader::u16() {
    require(2);
    const auto v = static_cast<std::uint16_t>(payload_[pos_] | (payload_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::int16_t PayloadReader::i16() {
    return static_cast<std::int16_t>(u16());
}

std::uint32_t PayloadReader::u32() {
    require(4);
    const std::uint32_t low = u16();
    const std::uint32_t high = u16();
    return low | (high << 16);
}

std::int32_t PayloadReader::i32() {
    return static_cast<std::int32_t>(u32());
}

std::span<const std::uint8_t> PayloadReader::bytes(std::size_t count) {
    require(count);
    auto s = payload_.subspan(pos_, count);
    pos_ += count;
    return s;
}

Db100 PayloadReader::db100() {
    return Db100::fromRaw(i16());
}

std::optional<Db100> PayloadReader::optionalDb100() {
    const std::uint16_t w = u16();
    if (w == undefinedWord)
        return std::nullopt;
    return Db100::fromRaw(static_cast<std::int16_t>(w));
}

DateTime PayloadReader::packedDateTime() {
    require(4);
    const std::uint16_t date = u16();
    const std::uint16_t time = u16();
    return DateTime(date, time);
}

std::wstring PayloadReader::narrowText(std::size_t count) {
    auto raw = bytes(count);
    const auto end = std::find(raw.begin(), raw.end(), std::uint8_t{0});
    return AnsiToWide(std::string_view(reinterpret_cast<const char*>(raw.data()),
                                       static_cast<std::size_t>(end - raw.begin())));
}

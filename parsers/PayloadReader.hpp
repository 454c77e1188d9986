#pragma once
// Bounds-checked reading of one record's payload. Every record reader goes through it, so a record
// shorter than its reader expects is a format error (InvalidFileFormatException kind 1, lengths in
// payload words, the record's id) and never a read past the payload. Values are little-endian;
// 32-bit values are stored low word first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/base/DateTime.hpp"
#include "core/base/FixedPoint.hpp"

class PayloadReader {
public:
    // The word that stands for "no value" where a measured value is expected.
    static constexpr std::uint16_t undefinedWord = 0xD000;

    // `recordId` names the record in the error; the bytes must outlive the reader.
    PayloadReader(std::span<const std::uint8_t> payload, int recordId);

    std::size_t size() const { return payload_.size(); }
    // The whole payload (for nested records read as streams of their own).
    std::span<const std::uint8_t> payload() const { return payload_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return payload_.size() - pos_; }
    bool atEnd() const { return pos_ == payload_.size(); }
    int recordId() const { return recordId_; }

    // Fails unless `bytes` more bytes are left.
    void require(std::size_t bytes) const;
    // Moves to a byte offset inside the payload (its end included).
    void seek(std::size_t offset);
    void skip(std::size_t bytes);

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16();
    std::uint32_t u32();
    std::int32_t i32();
    std::span<const std::uint8_t> bytes(std::size_t count);

    // A level in hundredths of a dB, signed 16-bit.
    Db100 db100();
    // The same, or nothing for the undefined word.
    std::optional<Db100> optionalDb100();
    // Packed date word, then packed time word.
    DateTime packedDateTime();
    // `count` narrow bytes in the system code page, up to the first NUL, widened.
    std::wstring narrowText(std::size_t count);

    // The error a short payload raises; readers that check a length themselves throw the same.
    [[noreturn]] void throwTooShort(std::size_t neededBytes) const;

private:
    std::span<const std::uint8_t> payload_;
    std::size_t pos_ = 0;
    int recordId_;
};

#pragma once
// Little-endian fields of a raw logger record, read byte by byte so that a record may start at any
// address. The instrument writes 32-bit values low word first, which is the same byte order.

#include <cstdint>
#include <cstring>

namespace raw_record {

// The word an instrument writes where it has no value.
inline constexpr std::uint16_t undefinedWord = 0xD000;

inline std::uint16_t u16(const char* p) {
    unsigned char b[2];
    std::memcpy(b, p, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline std::int16_t s16(const char* p) {
    return static_cast<std::int16_t>(u16(p));
}

inline std::int32_t s32(const char* p) {
    unsigned char b[4];
    std::memcpy(b, p, 4);
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

inline bool isUndefined(const char* p) {
    return u16(p) == undefinedWord;
}

}  // namespace raw_record

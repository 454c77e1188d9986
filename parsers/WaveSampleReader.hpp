#pragma once
// Readers of one PCM sample of an audio-envelope record, by bits per sample, and the choice between
// them shared by the two audio-envelope converters.

#include <cstdint>

#include "parsers/RawRecordWords.hpp"

namespace wave_sample {

using Reader = double (*)(const char*);

// 8-bit PCM is unsigned with its zero at 128: centred, so silence reads as 0.
inline double read8(const char* p) {
    return static_cast<double>(static_cast<unsigned char>(*p)) - 128.0;
}
inline double read16(const char* p) {
    return raw_record::s16(p);
}
inline double read24(const char* p) {
    const auto b0 = static_cast<unsigned char>(p[0]);
    const auto b1 = static_cast<unsigned char>(p[1]);
    const auto b2 = static_cast<unsigned char>(p[2]);
    std::int32_t v = b0 | (b1 << 8) | (b2 << 16);
    if (b2 & 0x80)
        v -= 1 << 24;
    return v;
}
inline double read32(const char* p) {
    return raw_record::s32(p);
}

// Format tag 6 reads 16-bit samples at full scale 2^15; otherwise by bits per sample (32, 16, 8), any
// other count with the 24-bit reader. `divisor` is the sample value of full scale.
inline void choose(std::uint16_t formatTag, std::uint16_t bitsPerSample, Reader& reader, double& divisor) {
    constexpr std::uint16_t tag16 = 6;
    if (formatTag == tag16) {
        reader = read16;
        divisor = 32768.0;
        return;
    }
    switch (bitsPerSample) {
        case 32:
            reader = read32;
            break;
        case 16:
            reader = read16;
            break;
        case 8:
            reader = read8;
            break;
        default:
            reader = read24;
            break;
    }
    divisor = 1.0;
    for (int i = 1; i < bitsPerSample; ++i)
        divisor *= 2.0;
}

// Bytes a reader takes.
inline int bytesOf(Reader reader) {
    return reader == read8 ? 1 : reader == read16 ? 2 : reader == read24 ? 3 : 4;
}

}  // namespace wave_sample

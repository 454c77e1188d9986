#pragma once

#include <array>
#include <cstdint>

namespace vm::platform {

// The extensible PCM wave-format description that recordings and wave files carry, laid out
// field for field as it is written into a file header.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend bool operator==(const Guid&, const Guid&) = default;
};

// {00000001-0000-0010-8000-00AA00389B71}
inline constexpr Guid pcmSubFormat = {
    0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

inline constexpr std::uint16_t waveFormatExtensibleTag = 0xFFFE;

struct WaveFormatExtensible {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;
    std::uint16_t wValidBitsPerSample = 0;
    std::uint32_t dwChannelMask = 0;
    Guid SubFormat;

    friend bool operator==(const WaveFormatExtensible&, const WaveFormatExtensible&) = default;
};

}  // namespace vm::platform

#include "core/types/ForceResults.hpp"

namespace {

std::int32_t readWord(std::span<const std::uint8_t> bytes, std::size_t index) {
    const auto raw = static_cast<std::uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    return static_cast<std::int16_t>(raw);  // sign-extended
}

}  // namespace

bool ForceResults::readInstrumentRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8)
        return false;
    peak = Int100::fromRaw(readWord(bytes, 0));
    min = Int100::fromRaw(readWord(bytes, 1));
    max = Int100::fromRaw(readWord(bytes, 2));
    avg = Int100::fromRaw(readWord(bytes, 3));
    mask = maxBit | avgBit | peakBit | minBit;
    return true;
}

bool ForceResults::getValue(std::uint32_t bit, Int100& out) const {
    if ((mask & bit) == 0)
        return false;
    switch (bit) {
        case maxBit:
            out = max;
            return true;
        case avgBit:
            out = avg;
            return true;
        case peakBit:
            out = peak;
            return true;
        case minBit:
            out = min;
            return true;
        default:
            return false;
    }
}

bool ForceResults::getFlplus(Perc100& out) const {
    if ((mask & flplusBit) == 0)
        return false;
    out = flplus;
    return true;
}

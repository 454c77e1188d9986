#include "parsers/UnitFileParser_GPSSeqConvFunc.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "parsers/RawRecordWords.hpp"

namespace {

constexpr std::size_t gpsRecordWords = 20;

bool anyUndefined(const std::uint16_t* w, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i)
        if (w[i] == raw_record::undefinedWord)
            return true;
    return false;
}

int decimalDigits(unsigned v) {
    int d = 0;
    for (; v != 0; v /= 10)
        ++d;
    return d;
}

}  // namespace

bool DecodeGPSRecord(const std::uint16_t* w, std::size_t count, GPSResults& out) {
    if (count < gpsRecordWords)
        return false;
    out.gpsResultsMask = 0;
    out.undefinedMask = 0;
    auto s = [w](std::size_t i) { return static_cast<std::int16_t>(w[i]); };

    if (w[0] == raw_record::undefinedWord) {
        out.undefinedMask |= GPSResults::signalQualityBit;
    } else {
        const int q = s(0);
        out.signalQuality = q > 1 ? 2 : (q < -2 ? -100 : q);
        out.gpsResultsMask |= GPSResults::signalQualityBit;
    }
    const bool valid = out.isValidFix();
    const bool measured = valid && out.signalQuality != -2;

    if (!anyUndefined(w, 1, 6) && measured) {
        DateTime t;
        t.SetDate(s(6), s(5), s(4));
        t.SetTime(s(3), s(2), s(1));
        out.dateTime = t;
        out.gpsResultsMask |= GPSResults::dateTimeBit;
    } else {
        out.undefinedMask |= GPSResults::dateTimeBit;
    }
    auto position = [&](std::size_t first, GPSPosition& pos, std::uint32_t bit) {
        if (!anyUndefined(w, first, first + 4) && valid) {
            std::int32_t* parts[] = {&pos.degree, &pos.minute, &pos.second, &pos.millisecond, &pos.direction};
            for (std::size_t i = 0; i < 5; ++i)
                *parts[i] = s(first + i);
            out.gpsResultsMask |= bit;
        } else {
            out.undefinedMask |= bit;
        }
    };
    position(7, out.latitude, GPSResults::latitudeBit);
    position(12, out.longitude, GPSResults::longitudeBit);

    if (w[17] != raw_record::undefinedWord && measured) {
        out.altitude = s(17);
        out.gpsResultsMask |= GPSResults::altitudeBit;
        if (w[18] != raw_record::undefinedWord && w[18] != 0)
            out.altitude += w[18] / std::pow(10.0, decimalDigits(w[18]));
    } else {
        out.undefinedMask |= GPSResults::altitudeBit;
    }
    if (w[19] != raw_record::undefinedWord && measured) {
        out.speed = Int100::fromRaw(s(19));
        out.gpsResultsMask |= GPSResults::speedBit;
    } else {
        out.undefinedMask |= GPSResults::speedBit;
    }
    return true;
}

void UnitFileParser_GPSSeqConvFunc::prepareResult(const GPSSeqInfo& info, GPSResults& result) {
    result = GPSResults(info);
    result.seqInfo.simpleResult = true;
}

void UnitFileParser_GPSSeqConvFunc::convert(const char* raw, const GPSSeqInfo&, GPSResults& result,
                                            bool& status, const DateTimeSpan&, const DateTimeSpan&) const {
    status = false;
    // Only the first 20 words carry the fix; a longer record's tail is not read.
    std::array<std::uint16_t, gpsRecordWords> words{};
    const std::size_t n = std::min<std::size_t>(recordLength, gpsRecordWords);
    for (std::size_t i = 0; i < n; ++i)
        words[i] = raw_record::u16(raw + ofsInRec + 2 * i);
    DecodeGPSRecord(words.data(), n, result);
}

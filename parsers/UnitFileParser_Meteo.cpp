// The meteo record of both lineages: the weather station's summary of the measurement.

#include <cstdint>
#include <istream>
#include <vector>

#include "parsers/UnitFileParser.hpp"

#include "core/base/ParserException.hpp"
#include "core/results/Results.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/MeteoInfo.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

namespace {

constexpr std::uint16_t noValue = 0xD000;
constexpr std::size_t meteoResultsBit = 261;

// Reads up to `words` payload words; a stream that ends early gives the words it holds.
std::vector<std::uint8_t> readAvailable(std::istream& in, std::int32_t words) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(words > 0 ? 2 * words : 0));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

void UnitFileParser::readMeteoValues(std::istream& in, std::uint16_t lengthWord, MeteoResults& out,
                                     MeteoInfo& info, bool check) {
    // The length is a signed word: a length above 0x7FFF is a short record.
    const std::int32_t words = static_cast<std::int16_t>(lengthWord);
    if (words < 14) {
        if (check)
            throw InvalidFileFormatException(1, words, 14, -1);
        return;
    }
    const std::vector<std::uint8_t> payload = readAvailable(in, words);
    PayloadReader r(payload, -1);
    // Without check a copy may end early: the values present are kept.
    const auto has = [&](std::size_t bytes) { return r.remaining() >= bytes; };
    if (!has(26)) {
        if (check)
            throw InvalidFileFormatException(1, static_cast<int>(payload.size() / 2), words, -1);
        return;
    }
    std::uint32_t mask = MeteoResults::windDirTotalPuffsBit;
    info.unitNumber = r.u16();
    info.unitType = r.u16();
    info.softwareVersion = Int100::fromRaw(r.u16());
    const std::uint32_t seconds = r.u32();
    info.intTime = DateTimeSpan(std::int64_t{1000} * seconds);
    out.measureTime = info.intTime;
    const auto value = [&](std::uint32_t bit) {
        const std::uint16_t w = r.u16();
        if (w != noValue)
            mask |= bit;
        return w;
    };
    out.temperature = Int10::fromRaw(static_cast<std::int16_t>(value(MeteoResults::temperatureBit)));
    out.pressure = value(MeteoResults::pressureBit);
    out.humidity = Perc10::fromRaw(static_cast<std::int16_t>(value(MeteoResults::humidityBit)));
    out.avgWindSpeed = Int10::fromRaw(static_cast<std::int16_t>(value(MeteoResults::avgWindSpeedBit)));
    out.windDirection = static_cast<std::int16_t>(value(MeteoResults::windDirectionBit));
    out.maxWindSpeed = Int10::fromRaw(static_cast<std::int16_t>(value(MeteoResults::maxWindSpeedBit)));
    out.windDirTotalPuffs = static_cast<std::int32_t>(r.u32());
    std::int32_t remaining = words - 13;

    // Three counted vectors; each count's words must lie in the record.
    std::int32_t needed = 13;
    const auto vector = [&](auto& target, auto make, std::uint32_t bit) {
        if (!has(2)) {
            if (check)
                throw InvalidFileFormatException(1, words, needed + 1, -1);
            return false;
        }
        const std::uint16_t count = r.u16();
        needed += count + 1;
        if (check && words < needed)
            throw InvalidFileFormatException(1, words, needed, -1);
        target.assign(count, make(0));
        for (std::uint16_t i = 0; i < count && has(2); ++i)
            target[i] = make(static_cast<std::int16_t>(r.u16()));
        if (count > 0)
            mask |= bit;
        remaining -= count + 1;
        return true;
    };
    const auto perc = [](std::int32_t v) { return Perc10::fromRaw(v); };
    const auto int10 = [](std::int32_t v) { return Int10::fromRaw(v); };
    if (vector(out.windDirectionVec, perc, MeteoResults::windDirectionVecBit) &&
        vector(out.maxWindSpeedVec, int10, MeteoResults::maxWindSpeedVecBit) &&
        vector(out.avgWindSpeedVec, int10, MeteoResults::avgWindSpeedVecBit) && remaining > 0 && has(2)) {
        const std::uint16_t rain = r.u16();
        out.rain = static_cast<std::int16_t>(rain);
        if (rain != noValue)
            mask |= MeteoResults::rainBit;
        --remaining;
        if ((mask & MeteoResults::rainBit) != 0 && remaining >= 10 && rain != 0 && has(20)) {
            out.rainIntensity = Int100::fromRaw(10 * r.u16());
            out.rainAcc = Int100::fromRaw(static_cast<std::int32_t>(r.u32()));
            out.rainDuration = DateTimeSpan(std::int64_t{1000} * r.u32());
            out.hailIntensity = Int100::fromRaw(10 * r.u16());
            out.hailAcc = Int100::fromRaw(static_cast<std::int32_t>(10 * r.u32()));
            out.hailDuration = DateTimeSpan(std::int64_t{1000} * r.u32());
            mask |= MeteoResults::rainIntensityBit | MeteoResults::rainAccBit |
                    MeteoResults::rainDurationBit | MeteoResults::hailIntensityBit |
                    MeteoResults::hailAccBit | MeteoResults::hailDurationBit;
        }
    }
    out.meteoResultsMask = mask;
}

void UnitFileParser::readMeteoRecord(std::istream& in, std::uint16_t words) {
    if (inSRBlock) {
        MeteoResults scratch;
        MeteoInfo info;
        readMeteoValues(in, words, scratch, info, true);
        srMeteoVectorCount = static_cast<int>(scratch.windDirectionVec.size());
        srMeteoMask |= scratch.meteoResultsMask;
        return;
    }
    auto& list = results->meteoResults;
    if (list.empty())
        list.emplace_back(SeqInfo(2, ComplexResultType(50, 0), settings, nullptr, nullptr, true));
    MeteoResults& m = list.back();
    readMeteoValues(in, words, m, measureInfo->meteoInfo, true);
    if (m.meteoResultsMask != 0)
        results->resultsMask.set(meteoResultsBit);
}

bool UnitFileParser::writeMeteoRecord(std::vector<std::uint8_t>& out, const MeteoInfo& info,
                                      const MeteoResults& m) const {
    std::vector<std::uint16_t> w;
    const auto put32 = [&](std::uint32_t v) {
        w.push_back(static_cast<std::uint16_t>(v & 0xFFFF));
        w.push_back(static_cast<std::uint16_t>(v >> 16));
    };
    const auto value = [&](std::uint32_t bit, std::int32_t v) {
        w.push_back(m.has(bit) ? static_cast<std::uint16_t>(v) : noValue);
    };
    w.push_back(static_cast<std::uint16_t>(info.unitNumber));
    w.push_back(static_cast<std::uint16_t>(info.unitType));
    w.push_back(static_cast<std::uint16_t>(info.softwareVersion.int100));
    put32(static_cast<std::uint32_t>(info.intTime.span / 1000));
    value(MeteoResults::temperatureBit, m.temperature.int10);
    value(MeteoResults::pressureBit, static_cast<std::int32_t>(m.pressure));
    value(MeteoResults::humidityBit, m.humidity.perc10);
    value(MeteoResults::avgWindSpeedBit, m.avgWindSpeed.int10);
    value(MeteoResults::windDirectionBit, m.windDirection);
    value(MeteoResults::maxWindSpeedBit, m.maxWindSpeed.int10);
    put32(static_cast<std::uint32_t>(m.windDirTotalPuffs));
    const auto vector = [&](const auto& values, auto raw) {
        if (values.size() > 0xFFFF)
            return false;
        w.push_back(static_cast<std::uint16_t>(values.size()));
        for (const auto& v : values)
            w.push_back(static_cast<std::uint16_t>(raw(v)));
        return true;
    };
    if (!vector(m.windDirectionVec, [](const Perc10& v) { return v.perc10; }) ||
        !vector(m.maxWindSpeedVec, [](const Int10& v) { return v.int10; }) ||
        !vector(m.avgWindSpeedVec, [](const Int10& v) { return v.int10; }))
        return false;
    value(MeteoResults::rainBit, m.rain);
    constexpr std::uint32_t rainBlock = MeteoResults::rainIntensityBit | MeteoResults::rainAccBit |
                                        MeteoResults::rainDurationBit | MeteoResults::hailIntensityBit |
                                        MeteoResults::hailAccBit | MeteoResults::hailDurationBit;
    if ((m.meteoResultsMask & rainBlock) != 0) {
        w.push_back(static_cast<std::uint16_t>(m.rainIntensity.int100 / 10));
        put32(static_cast<std::uint32_t>(m.rainAcc.int100));
        put32(static_cast<std::uint32_t>(m.rainDuration.span / 1000));
        w.push_back(static_cast<std::uint16_t>(m.hailIntensity.int100 / 10));
        put32(static_cast<std::uint32_t>(m.hailAcc.int100 / 10));
        put32(static_cast<std::uint32_t>(m.hailDuration.span / 1000));
    }
    // The reader takes the length as a signed word.
    if (w.size() + 2 > 0x7FFF)
        return false;
    out.push_back(meteoRecordId());
    if (w.size() + 1 <= 0xFF) {
        out.push_back(static_cast<std::uint8_t>(w.size() + 1));
    } else {
        out.push_back(0);
        const auto total = static_cast<std::uint16_t>(w.size() + 2);
        out.push_back(static_cast<std::uint8_t>(total & 0xFF));
        out.push_back(static_cast<std::uint8_t>(total >> 8));
    }
    for (std::uint16_t v : w) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return true;
}

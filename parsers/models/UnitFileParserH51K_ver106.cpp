#include "parsers/models/UnitFileParserH51K_ver106.hpp"

#include <cmath>

#include "core/base/ParserException.hpp"
#include "core/types/FrequencyBandTables.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH51K_ver106::dispatchRecord(std::istream& in, std::uint16_t id,
                                               std::uint16_t payloadWords) {
    if (id != rt60T0OffsetsId) {
        UnitFileParserH51K_ver105::dispatchRecord(in, id, payloadWords);
        return;
    }
    const std::streamoff start = in.tellg();
    readRt60T0OffsetsRecord(in, payloadWords);
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

TriggerInfo UnitFileParserH51K_ver106::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    const std::streamoff start = in.tellg();
    TriggerInfo t = UnitFileParserH51K_ver105::readTriggerRecord(in, words, kind);
    std::uint32_t bit = 0;
    TriggerInfo* target = kind == 1 ? triggerTarget(kind, bit) : nullptr;
    if (target == nullptr)
        return t;
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 1);
    if (PayloadReader(bytes, -1).u16() == 12) {
        target->triggerMode = 18;
        t.triggerMode = 18;
    }
    return t;
}

void UnitFileParserH51K_ver106::readRt60T0OffsetsRecord(std::istream& in, std::uint16_t words) {
    if (words < 4)
        throw InvalidFileFormatException(1, words, 4, -1);
    std::vector<std::uint8_t> bytes;
    readPayload(in, words, bytes);
    readRt60T0Offsets(bytes, measureInfo->rt60Info);
}

void UnitFileParserH51K_ver106::readRt60T0Offsets(const std::vector<std::uint8_t>& payload,
                                                  RT60Info& settings) {
    const auto words = static_cast<int>(payload.size() / 2);
    if (words < 4)
        throw InvalidFileFormatException(1, words, 4, -1);
    PayloadReader r(payload, -1);
    const std::uint16_t base = r.u16();
    const std::uint16_t perOctave = r.u16();
    const std::int16_t first = r.i16();
    const std::uint16_t count = r.u16();
    if (words < count + 4)
        throw InvalidFileFormatException(1, words, count + 4, -1);
    const bool thirds = perOctave == 3;
    const double ratio = base == 2 ? 2.0 : std::pow(10.0, 0.3);
    double f = 1000.0 * std::pow(ratio, static_cast<double>(first) / (thirds ? 3.0 : 1.0));
    const int type = thirds ? 1 : 0;
    findNearestNominalFreq(f, type, base);
    OctaveFreqInfo layout;
    layout.lowestFreq = Int100(f);
    layout.base = base;
    layout.nofOctaves = count;
    for (int i = 0; i < count; ++i) {
        const std::uint16_t ms = r.u16();
        const auto key = Frequency100::fromRaw(
            static_cast<std::int32_t>(std::lround(100.0 * layout.getBandFreq(i, type, true))));
        settings.t0Offsets.try_emplace(key, DateTimeSpan(std::int64_t{ms}));
    }
}

#include "parsers/testkit/H53FileWriter.hpp"

#include <functional>
#include <optional>
#include <string_view>

#include "core/types/InstrumentModels.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserH53_ver101.hpp"
#include "parsers/testkit/G3xRecordWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

namespace vm::testkit {

namespace {

using Words = std::vector<std::uint16_t>;
using Edit = RecordEdit;

std::uint16_t h53Code() {
    return static_cast<std::uint16_t>(instrument_models::code(L"H53").value_or(253));
}

std::uint16_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

std::vector<std::uint8_t> rewriteRecords(const std::vector<std::uint8_t>& in, const RecordEdit& edit,
                                         const std::vector<std::uint8_t>& before) {
    RecordStreamWriter w;
    std::size_t pos = 0;
    while (pos + 2 <= in.size()) {
        const std::uint16_t header = wordAt(in, pos);
        const auto id = static_cast<std::uint8_t>(header & 0xFF);
        if (header == RecordStreamWriter::endMarkerWord || id == 15)
            break;
        std::size_t headerWords = 1;
        std::size_t total = header >> 8;
        if (total == 0) {
            total = wordAt(in, pos + 2);
            headerWords = 2;
        }
        Words payload;
        for (std::size_t i = headerWords; i < total; ++i)
            payload.push_back(wordAt(in, pos + 2 * i));
        const std::optional<Words> replaced = edit(id, payload);
        w.record(id, replaced ? *replaced : payload);
        pos += 2 * total;
    }
    w.bytes(before);
    std::vector<std::uint8_t> out = w.take();
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(pos), in.end());
    return out;
}

namespace {

// Record 2's payload as the H53 parser writes it.
Words unitRecord(const H53FileOptions& o) {
    SingleFile f;
    UnitInfo& u = f.settInfo.unitInfo;
    u.unitNumber = static_cast<std::int32_t>(o.h51.unitNumber);
    u.unitType = o.unitType != 0 ? o.unitType : h53Code();
    u.softwareVersion = Int100::fromRaw(120);
    u.softwareDate = DateTime(RecordStreamWriter::packDate(2023, 11, 2), 0);
    u.unitSubType = o.h51.unitSubType;
    u.fileSystemVersion = Int100::fromRaw(o.fileSystemVersion);
    u.softwareSubVersion = 3;
    u.microphoneSN = static_cast<std::int32_t>(o.microphoneSN);
    f.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
    f.settInfo.measureInfo.channelsInfo.front().mode = 1;
    const UnitFileParserH53_ver101 parser(f);
    std::vector<std::uint8_t> out;
    parser.writeUnitRecord(out);
    Words words;
    for (std::size_t at = 2; at + 1 < out.size(); at += 2)
        words.push_back(wordAt(out, at));
    return words;
}

void setupWords(const H53FileOptions& o, Words& w) {
    if (o.fileSystemVersion >= 102) {
        w.at(18) = o.compensationFilter;
        w.at(33) = o.windScreen;
    }
    if (o.fileSystemVersion >= 105) {
        w.resize(67, 0);
        w[31] = o.startSyncWord;
        w[34] = o.compFilterType;
        w[63] = static_cast<std::uint16_t>(o.startMs & 0xFFFF);
        w[64] = static_cast<std::uint16_t>(o.startMs >> 16);
        w[65] = static_cast<std::uint16_t>(o.rollingTime1);
        w[66] = static_cast<std::uint16_t>(o.rollingTime2);
    }
}

Words calibrationRecord() {
    const std::uint16_t date = RecordStreamWriter::packDate(2024, 5, 17);
    return {h53PreCalibrationType,
            date,
            0xFFFF,
            static_cast<std::uint16_t>(h53PreCalibrationFactor),
            static_cast<std::uint16_t>(h53PreCalibrationLevel),
            h53PostCalibrationType,
            date,
            RecordStreamWriter::packTime(9, 0, 0),
            static_cast<std::uint16_t>(h53PostCalibrationFactor),
            static_cast<std::uint16_t>(h53PostCalibrationLevel)};
}

void stipaRecords(RecordStreamWriter& w) {
    const auto textWords = [](std::string_view s) { return static_cast<std::uint16_t>((s.size() + 1) / 2); };
    const auto text = [&](std::string_view s) {
        w.word(textWords(s)).text(s, std::size_t{2} * textWords(s), '\0');
    };
    w.beginRecord(99).words({h53StipaStandard, h53StipaAveraging});
    text(h53StipaProject);
    text(h53StipaArea);
    w.i16(h53StipaPoint);
    text(h53StipaSource);
    w.i16(h53StipaGain).endRecord();

    w.beginRecord(97).i16(h53Sti).i16(h53Laeq).i16(h53Lceq).word(h53StipaBands);
    for (int b = 0; b < h53StipaBands; ++b)
        for (int f = 0; f < 5; ++f)
            w.i16(h53StipaBandWord(b, f));
    w.words({h53StipaFlags, 0}).endRecord();

    w.beginRecord(98).word(h53StipaBands);
    for (int b = 0; b < h53StipaBands; ++b)
        w.i16(h53NoiseWord(b));
    w.endRecord();
}

}  // namespace

std::vector<std::uint8_t> h53Rt60Records(int cycle) {
    RecordStreamWriter w;
    for (const std::uint8_t id : {std::uint8_t{27}, std::uint8_t{28}}) {
        G3xRt60BandHeader h;
        h.reference = h53Rt60Reference;
        h.storedCount = 4;
        h.nofTotals = 1;
        h.first = 0;
        h.last = 3;
        std::vector<G3xRt60Entry> entries(h53Rt60Entries);
        for (int e = 0; e < h53Rt60Entries; ++e)
            for (int k = 0; k < 4; ++k) {
                entries[static_cast<std::size_t>(e)].times[static_cast<std::size_t>(k)] =
                    h53Rt60Time(e, k, cycle);
                entries[static_cast<std::size_t>(e)].tail[static_cast<std::size_t>(k)] = h53Rt60Tail(e, k);
            }
        writeG3xRt60Bands(w, id, h, entries);
    }
    return w.take();
}

namespace {

// The H51 112 layout of the file, with the reverberation times in the cycles that hold them.
H51FileOptions layoutOf(const H53FileOptions& o) {
    H51FileOptions l = o.h51;
    l.fileSystemVersion = 112;
    if (o.fileSystemVersion >= 103 && !o.rt60Cycles.empty()) {
        l.cycleRecords = [cycles = o.rt60Cycles, more = o.h51.cycleRecords](int cycle) {
            std::vector<std::uint8_t> out =
                cycles.count(cycle) != 0 ? h53Rt60Records(cycle) : std::vector<std::uint8_t>();
            if (more) {
                const std::vector<std::uint8_t> tail = more(cycle);
                out.insert(out.end(), tail.begin(), tail.end());
            }
            return out;
        };
    }
    return l;
}

std::vector<std::uint8_t> asH53(const H53FileOptions& o, const std::vector<std::uint8_t>& h51) {
    const bool from105 = o.fileSystemVersion >= 105;
    const Edit edit = [&](std::uint8_t id, const Words& payload) -> std::optional<Words> {
        Words w = payload;
        switch (id) {
            case 2:
                return unitRecord(o);
            case 4:
                setupWords(o, w);
                return w;
            case 71:
                return calibrationRecord();
            case 43:
            case 44:
            case 45:
            case 49:
                if (from105)
                    w.resize(std::max<std::size_t>(w.size(), 14), 0);
                return w;
            default:
                return std::nullopt;
        }
    };
    RecordStreamWriter before;
    if (from105) {
        before.record(45, {1, 0, 650, 20, 1, 0, 480, 10, 0, 3, 16, static_cast<std::uint16_t>(h53WaveRange),
                           h53WaveGain, 0});
        if (o.stipa)
            stipaRecords(before);
    }
    return rewriteRecords(h51, edit, before.data());
}

}  // namespace

std::int16_t h53StipaBandWord(int band, int field) {
    static constexpr std::int16_t base[] = {5000, 1, 700, 2, 800};
    return static_cast<std::int16_t>(base[field] + (field == 0 ? 100 : 1) * band);
}

std::int16_t h53NoiseWord(int band) {
    return static_cast<std::int16_t>(3000 + 10 * band);
}

std::uint16_t h53Rt60Time(int entry, int k, int cycle) {
    return static_cast<std::uint16_t>(500 + 100 * k + 10 * entry + cycle);
}

std::uint16_t h53Rt60Tail(int entry, int k) {
    return static_cast<std::uint16_t>(90 + entry + k);
}

std::vector<std::uint8_t> h53SummaryFile(const H53FileOptions& o) {
    return asH53(o, h51SummaryFile(layoutOf(o)));
}

std::vector<std::uint8_t> h53LoggerFile(const H53FileOptions& o) {
    return asH53(o, h51LoggerFile(layoutOf(o)));
}

}  // namespace vm::testkit

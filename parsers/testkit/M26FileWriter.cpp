#include "parsers/testkit/M26FileWriter.hpp"

#include <bit>

#include "core/types/InstrumentModels.hpp"
#include "parsers/testkit/LargeLoggerFile.hpp"

namespace vm::testkit {

namespace {

std::uint16_t low(std::uint32_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

std::uint16_t high(std::uint32_t v) {
    return static_cast<std::uint16_t>(v >> 16);
}

std::uint16_t m26Code() {
    return static_cast<std::uint16_t>(instrument_models::code(L"M26").value_or(109));
}

int profileBits(const M26FileOptions& o) {
    return std::popcount(static_cast<unsigned>(o.profileBuffer));
}

void headerRecord(RecordStreamWriter& w, const M26FileOptions& o) {
    FileHeader h;
    h.name = "M26TEST";
    h.typeWord = o.resultFile ? 0x0001 : 0x0300;
    h.date = RecordStreamWriter::packDate(2025, 3, 14);
    h.time = RecordStreamWriter::packTime(9, 30, 0);
    h.title = "SAMPLE";
    h.secondDate = false;
    w.fileHeaderRecord(h);
}

// Record 4: 38 words, one more from 316, the FL+ threshold from 327.
void measureRecord(RecordStreamWriter& w, const M26FileOptions& o) {
    const std::uint16_t v = o.fileSystemVersion;
    w.beginRecord(4)
        .packedDateTime(2025, 3, 14, 9, 30, 0)
        .word(o.deviceFunction)
        .word(0)  // measurement mode
        .word(1)  // repetition cycle
        .word(0)  // start delay
        .u32(o.loggerRecords * o.loggerStepMs / 1000)
        .words({0, 1, 0})  // trigger channel 1, mode, source
        .words({900, 800, 0, 0, 1, 0})
        .words({static_cast<std::uint16_t>(-200), static_cast<std::uint16_t>(-400),
                static_cast<std::uint16_t>(-600)})
        .word(static_cast<std::uint16_t>(o.channels))
        .word(static_cast<std::uint16_t>(o.channels * o.rows))
        .word(static_cast<std::uint16_t>(o.spectrumChannels))
        .word(0)
        .word(1)  // calibration type
        .packedDateTime(2025, 3, 1, 8, 0, 0)
        .word(1)                    // trigger gradient
        .words({480, 850, 800, 3})  // dose setup
        .words({0, 1, 0})           // RPM
        .packedDate(2025, 3, 14)
        .u32(9 * 3600 + 30 * 60);  // the exact start
    if (v >= 316)
        w.word(0);
    if (v >= 327)
        w.word(12);  // FL+ threshold
    w.endRecord();
}

void channelRecords(RecordStreamWriter& w, const M26FileOptions& o) {
    const std::uint16_t v = o.fileSystemVersion;
    w.beginRecord(5);
    for (int c = 0; c < o.channels; ++c) {
        w.beginRecord(6, RecordStreamWriter::Form::Short)
            .words({static_cast<std::uint16_t>(c % 2 == 0 ? 1 : 0), 12, 1, 0, 1, 0});
        if (v >= 315)
            w.word(static_cast<std::uint16_t>(10 * c));  // range gain factor
        if (v >= 316)
            w.word(static_cast<std::uint16_t>(11000));  // wave range
        w.endRecord();
    }
    if (v >= 319)
        w.words({0, 0, 0, 0});  // force flags and logger masks
    if (v >= 327)
        w.words({0, 0, 0, 0, 0});
    if (o.model == L"M26K" && v >= 405)
        w.words({0, 0, 0, 0, 0, 2, 3});  // strap types in the last two
    w.endRecord();

    w.beginRecord(7).word(static_cast<std::uint16_t>(o.channels << 8 | (o.channels * o.rows)));
    for (int i = 0; i < o.channels * o.rows; ++i)
        w.record(8,
                 {static_cast<std::uint16_t>(i % o.channels), static_cast<std::uint16_t>(1 + i / o.channels),
                  1, o.profileBuffer, 1},
                 RecordStreamWriter::Form::Short);
    w.endRecord();

    if (o.spectrumChannels > 0) {
        w.beginRecord(9).word(static_cast<std::uint16_t>(o.spectrumChannels << 8));
        for (int c = 0; c < o.spectrumChannels; ++c)
            w.record(10, {static_cast<std::uint16_t>(c), 0, 4}, RecordStreamWriter::Form::Short);
        w.endRecord();
        w.beginRecord(33);
        for (int c = 0; c < o.spectrumChannels; ++c)
            w.words({static_cast<std::uint16_t>(c), 2500, static_cast<std::uint16_t>(o.bands),
                     static_cast<std::uint16_t>(o.totals)});
        w.endRecord();
    }
}

void summaryRecord(RecordStreamWriter& w, const M26FileOptions& o) {
    const std::uint16_t v = o.fileSystemVersion;
    w.beginRecord(13).word(static_cast<std::uint16_t>(2 * o.channels));
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < o.channels; ++c) {
            w.beginRecord(14, RecordStreamWriter::Form::Short).u32(m26SummarySeconds(c, row));
            const bool sound = c % 2 == 0;
            for (int i = 0; i < (sound ? 9 : 7); ++i)
                w.i16(m26SummaryWord(c, row, i));
            w.endRecord();
        }
    }
    if (v >= 313)
        w.words({0, 0});
    if (v >= 319)
        for (int g = 0; g < 2; ++g)
            w.record(73,
                     v >= 327 ? std::vector<std::uint16_t>{0, 0, 0, 0, 0, 0}
                              : std::vector<std::uint16_t>{0, 0, 0, 0},
                     RecordStreamWriter::Form::Short);
    w.endRecord();
    for (int c = 0; c < o.spectrumChannels; ++c) {
        w.beginRecord(15).words(
            {2500, static_cast<std::uint16_t>(o.bands), static_cast<std::uint16_t>(o.totals)});
        for (int k = 0; k < o.bands + o.totals; ++k)
            w.i16(m26SpectrumWord(c, k, -1));
        w.endRecord();
    }
}

// Everything before the logger block, record 24 last, stating the block at its own end.
std::vector<std::uint8_t> head(const M26FileOptions& o, std::uint32_t records, std::uint64_t blockBytes) {
    RecordStreamWriter w;
    headerRecord(w, o);
    writeM26UnitRecord(w, o);
    measureRecord(w, o);
    channelRecords(w, o);
    summaryRecord(w, o);
    const auto offset = static_cast<std::uint16_t>(w.size() + 2 + 18);
    w.beginRecord(24)
        .word(offset)
        .word(static_cast<std::uint16_t>(o.loggerStepMs / 1000))
        .word(static_cast<std::uint16_t>(o.loggerStepMs % 1000))
        .u32(static_cast<std::uint32_t>(blockBytes))
        .u32(records)
        .u32(records)
        .endRecord();
    return w.take();
}

void loggerRecord(std::vector<std::uint8_t>& out, const M26FileOptions& o, std::uint32_t r) {
    const auto put = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    for (int i = 0; i < o.channels * o.rows; ++i)
        for (int bit = 0; bit < 16; ++bit)
            if ((o.profileBuffer & (1u << bit)) != 0) {
                const int tenths = m26LoggerTenths(i % o.channels, i / o.channels, bit, r);
                put(static_cast<std::uint16_t>(tenths << 1 | (m26LoggerOverload(r) ? 1 : 0)));
            }
    for (int c = 0; c < o.spectrumChannels; ++c) {
        put(m26LoggerOverload(r) ? 1 : 0);
        for (int k = 0; k < o.bands + o.totals; ++k)
            put(static_cast<std::uint16_t>(m26SpectrumWord(c, k, r)));
    }
}

}  // namespace

std::int16_t m26LoggerTenths(int channel, int row, int bit, std::uint32_t record) {
    return static_cast<std::int16_t>(400 + 100 * channel + 30 * row + 7 * bit +
                                     static_cast<int>(record % 50));
}

bool m26LoggerOverload(std::uint32_t record) {
    return record % 10 == 3;
}

std::int16_t m26SpectrumWord(int channel, int band, std::int64_t record) {
    return static_cast<std::int16_t>(3000 + 500 * channel + 40 * band + (record < 0 ? 7 : record % 30));
}

std::int16_t m26SummaryWord(int channel, int row, int value) {
    return static_cast<std::int16_t>(6000 + 1000 * channel + 300 * row + 50 * value);
}

std::uint32_t m26SummarySeconds(int channel, int row) {
    return row == 0 ? 600 + static_cast<std::uint32_t>(channel) : 2 + static_cast<std::uint32_t>(channel);
}

std::uint32_t m26LoggerRecordBytes(const M26FileOptions& o) {
    return static_cast<std::uint32_t>(2 * o.channels * o.rows * profileBits(o) +
                                      o.spectrumChannels * (2 + 2 * (o.bands + o.totals)));
}

std::uint16_t m26SubType(const M26FileOptions& o) {
    return o.model == L"M26K" ? 2 : o.model == L"M26N" ? 3 : 0;
}

void writeM26UnitRecord(RecordStreamWriter& w, const M26FileOptions& o) {
    const std::uint16_t date = RecordStreamWriter::packDate(2024, 11, 5);
    if (o.fileSystemVersion < 313) {
        w.unitRecord(
            {low(o.unitNumber), m26Code(), o.softwareVersion, date, m26SubType(o), o.fileSystemVersion, 100});
        return;
    }
    // From 313: word 0 zero, so that the 32-bit number of words 8-9 holds; sub-version and minor
    // version in word 7.
    w.unitRecord({0, m26Code(), o.softwareVersion, date, m26SubType(o), o.fileSystemVersion, 0,
                  static_cast<std::uint16_t>(o.softwareSubVersion << 8 | o.softwareMinorVersion),
                  low(o.unitNumber), high(o.unitNumber)});
}

std::vector<std::uint8_t> m26File(const M26FileOptions& o) {
    const std::uint32_t bytes = m26LoggerRecordBytes(o);
    const std::uint64_t blockBytes = std::uint64_t{bytes} * o.loggerRecords;
    std::vector<std::uint8_t> out = head(o, o.loggerRecords, blockBytes);
    for (std::uint32_t r = 0; r < o.loggerRecords; ++r)
        loggerRecord(out, o, r);
    if (o.eventRecord) {
        RecordStreamWriter w;
        w.record(
            43, {0x3, 2, low(o.eventBytes), high(o.eventBytes), low(o.eventBytes), high(o.eventBytes), 0, 0});
        out.insert(out.end(), w.data().begin(), w.data().end());
        for (std::uint32_t i = 0; i < o.eventBytes; ++i)
            out.push_back(static_cast<std::uint8_t>(i * 7));
    }
    out.push_back(0xFF);
    out.push_back(0xFF);
    return out;
}

std::uint64_t writeLargeM26LoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      M26FileOptions o) {
    LargeLoggerLayout l;
    l.recordBytes = m26LoggerRecordBytes(o);
    l.head = [&](std::uint32_t records, std::uint64_t bodyBytes) {
        o.loggerRecords = records;
        return head(o, records, bodyBytes);
    };
    l.record = [&](std::vector<std::uint8_t>& out, std::uint32_t r) { loggerRecord(out, o, r); };
    return writeLargeLoggerFile(path, bytes, l);
}

}  // namespace vm::testkit

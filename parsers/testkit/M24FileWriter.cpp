#include "parsers/testkit/M24FileWriter.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/types/InstrumentModels.hpp"
#include "parsers/testkit/LargeLoggerFile.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

namespace vm::testkit {

namespace {

constexpr int levelCount = 11;  // peak ... tlav

std::uint16_t m24Code() {
    return static_cast<std::uint16_t>(instrument_models::code(L"M24").value_or(108));
}

std::uint16_t low(std::uint32_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

std::uint16_t high(std::uint32_t v) {
    return static_cast<std::uint16_t>(v >> 16);
}

// What a file of the options' variant and version holds beyond the M24 101 layout. The variants
// start from the M24 109 layout: M24K and M24LRS (sub-types 5, 6, 17 and 7, 8, 12, 13, 15, 16, 19,
// 20) and M24RS (sub-type 2) with their own version numbers.
struct Layout {
    bool names;                  // record 88
    bool pauses;                 // record 4 words 39 to 53
    bool lex8hWord;              // record 4 words 54 to 59
    bool compFilterWord;         // record 4 word 37
    bool calibrationLevel;       // record 71 levels
    bool fourthChannel = false;  // M24LRS from 109: record 4 words 54 to 58, profile 4's name in record 88
    bool kurtosis = false;       // M24LRS from 111: record 4 word 60, the kurtosis word of record 7
};

Layout layoutOf(const M24FileOptions& o) {
    const std::uint16_t v = o.fileSystemVersion;
    switch (o.unitSubType) {
        case 2:
            return {true, true, v >= 109, false, v >= 107};
        case 5:
        case 6:
        case 17:
            return {true, true, v >= 109, v >= 107, v >= 106};
        case 7:
        case 8:
        case 12:
        case 13:
        case 15:
        case 16:
        case 19:
        case 20:
            return {true, true, v >= 109, true, true, v >= 109, v >= 111};
        default:
            return {v >= 102, v >= 109, v >= 117, false, v >= 115};
    }
}

std::uint32_t cycleSeconds(const M24FileOptions& o) {
    return std::max<std::uint32_t>(1, o.summaryEvery * o.loggerStepMs / 1000);
}

void headerRecords(RecordStreamWriter& w, const M24FileOptions& o, bool logger) {
    FileHeader h;
    h.name = "M24TEST";
    h.typeWord = logger ? 0x0300 : 0x0001;
    h.date = RecordStreamWriter::packDate(2024, 6, 3);
    h.time = RecordStreamWriter::packTime(8, 0, 0);
    h.title = "SAMPLE";
    w.fileHeaderRecord(h);
    // Record 2: unit number, code, software version and date, channel mode, sub-type, file version,
    // level-meter version, sub-version, microphone serial number, high half of the unit number.
    w.unitRecord({low(o.unitNumber), m24Code(), 210, RecordStreamWriter::packDate(2023, 9, 1), 1,
                  o.unitSubType, o.fileSystemVersion, 100, 4, low(static_cast<std::uint32_t>(o.microphoneSN)),
                  high(static_cast<std::uint32_t>(o.microphoneSN)), high(o.unitNumber)});
}

// Record 88: five fields, each a word of no use and its text.
void namesRecord(RecordStreamWriter& w, const M24FileOptions& o) {
    static constexpr std::size_t widths[] = {14, 10, 10, 10, 10, 10};
    w.beginRecord(88);
    const std::size_t fields = layoutOf(o).fourthChannel ? 6 : 5;
    for (std::size_t i = 0; i < fields; ++i)
        w.word(0).text(i < o.names.size() ? o.names[i] : std::string(), widths[i], '\0');
    w.endRecord();
}

void setupRecord(RecordStreamWriter& w, const M24FileOptions& o, bool logger) {
    const Layout layout = layoutOf(o);
    w.beginRecord(4);
    if (o.dateWord != 0)
        w.word(o.dateWord).packedTime(8, 0, 0);
    else
        w.packedDateTime(2024, 6, 3, 8, 0, 0);
    w.word(4)     // device function: dose
        .word(2)  // input
        .word(1)  // range
        .word(0)  // setup flags
        .word(1)  // repetition cycle
        .word(1)  // channels
        .word(static_cast<std::uint16_t>(o.profiles))
        .word(3)  // start delay, s
        .u32(cycleSeconds(o))
        .word(0)
        .word(1)  // leq integration
        .word(1)  // spectrum filter: code 0
        .word(8)  // spectrum flags: logged
        .word(o.exposureMinutes)
        .word(1)                    // exposure option
        .word(1)                    // compensation filter
        .words({1350, 1360, 1370})  // upper-limit thresholds, tenths
        .words({1400, 1410, 1420})  // peak thresholds
        .words({850, 800, 3, 900, 750, 5, 870, 700, 4})
        .word(logger && o.summaryEvery > 0 ? 0x3 : 0)                                 // summary-results mask
        .word(0)                                                                      // start sync
        .words({0, layout.compFilterWord ? o.compFilterWord : std::uint16_t{0}, 0});  // words 36 to 38
    if (layout.pauses) {
        // Pauses 1 to 5: enabled, start and stop as hours and minutes.
        for (std::uint16_t n = 1; n <= 5; ++n)
            w.words({static_cast<std::uint16_t>(n % 2), static_cast<std::uint16_t>((11 + n) << 8 | 15),
                     static_cast<std::uint16_t>((12 + n) << 8)});
    }
    if (layout.fourthChannel)
        w.words(m24FourthChannelWords).word(o.lex8hMode);
    else if (layout.lex8hWord)
        w.words({0, 0, 0, 0, 0, o.lex8hMode});
    if (layout.kurtosis)
        w.word(m24KurtosisPeriodSeconds);
    w.endRecord();
}

void profilesRecord(RecordStreamWriter& w, const M24FileOptions& o) {
    w.beginRecord(5).word(static_cast<std::uint16_t>(o.profiles << 8));
    for (int p = 1; p <= o.profiles; ++p)
        w.record(6, {static_cast<std::uint16_t>(p), 2, o.profileBuffer, 1, 0},
                 RecordStreamWriter::Form::Short);
    w.endRecord();
}

// Record 7 with one dose block per profile; `seconds` is profile 1's time.
void mainResultsRecord(RecordStreamWriter& w, const M24FileOptions& o, int cycle, std::uint32_t seconds) {
    w.beginRecord(7).word(static_cast<std::uint16_t>((1u << o.profiles) - 1));
    for (int p = 1; p <= o.profiles; ++p) {
        w.beginRecord(8, RecordStreamWriter::Form::Short);
        w.u32(p == 1 ? seconds : p == 2 ? static_cast<std::uint32_t>(cycle) : m24IdleSeconds(cycle));
        for (int k = 0; k < levelCount; ++k)
            w.i16(m24LevelWord(p, k, cycle));
        w.word(0).u32(m24UltSeconds(p, cycle)).u32(m24PeakCount(p, cycle)).word(0);
        w.endRecord();
    }
    if (layoutOf(o).kurtosis)
        w.word(cycle == o.undefinedKurtosisCycle ? std::uint16_t{0xD000} : m24KurtosisWord(cycle));
    w.endRecord();
}

void calibrationRecord(RecordStreamWriter& w, const M24FileOptions& o) {
    const std::uint16_t date = RecordStreamWriter::packDate(2024, 6, 3);
    if (layoutOf(o).calibrationLevel)
        w.record(71, {1, date, RecordStreamWriter::packTime(7, 0, 0), static_cast<std::uint16_t>(-12), 9400,
                      0xFFFF, date, 0xFFFF, 8, 9410});
    else
        w.record(71, {1, date, RecordStreamWriter::packTime(7, 0, 0), static_cast<std::uint16_t>(-12), 0xFFFF,
                      date, 0xFFFF, 8});
}

std::vector<std::uint8_t> headAndSetup(const M24FileOptions& o, bool logger) {
    RecordStreamWriter w;
    headerRecords(w, o, logger);
    if (layoutOf(o).names)
        namesRecord(w, o);
    setupRecord(w, o, logger);
    profilesRecord(w, o);
    return w.take();
}

// A summary-results block (0xC3 marker, short form while it fits, else long).
std::vector<std::uint8_t> summaryBlock(const M24FileOptions& o, int cycle) {
    RecordStreamWriter inner;
    mainResultsRecord(inner, o, cycle, cycleSeconds(o));
    if (o.summaryStatistics) {
        inner.beginRecord(23)
            .word(static_cast<std::uint16_t>(((1u << o.profiles) - 1) | (o.profiles << 8)))
            .word(2);
        for (int level = 0; level < 2; ++level) {
            inner.word(level == 0 ? 1 : 90);
            for (int p = 1; p <= o.profiles; ++p)
                inner.i16(m24StatWord(p, level, cycle));
        }
        inner.endRecord();
    }
    if (o.summarySpectrum) {
        inner.beginRecord(14).words({0, 12500, 3, 1});
        for (int i = 0; i < 4; ++i)
            inner.i16(m24OctaveWord(i, cycle));
        inner.endRecord();
    }
    if (o.summaryCounter)
        inner.beginRecord(89)
            .u32(m24CounterBase + static_cast<std::uint32_t>(cycle))
            .u32(static_cast<std::uint32_t>(m24WelmecValue(cycle)))
            .endRecord();
    inner.bytes(o.summaryRecords);
    const std::vector<std::uint8_t> body = inner.take();
    const std::size_t words = body.size() / 2 + 2;
    if (words > 255)
        throw std::logic_error("summary block too long for the short form");
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(words), 0xC3};
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), {0, 0});
    return out;
}

void putWord(std::vector<std::uint8_t>& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

std::uint32_t loggerRecordBytes(const M24FileOptions& o) {
    return static_cast<std::uint32_t>(2 + 2 * __builtin_popcount(o.profileBuffer) * o.profiles);
}

void loggerRecord(std::vector<std::uint8_t>& out, const M24FileOptions& o, std::uint32_t r) {
    putWord(out, m24LoggerFlags(r));
    const int bits = __builtin_popcount(o.profileBuffer);
    for (int p = 1; p <= o.profiles; ++p)
        for (int b = 0; b < bits; ++b)
            putWord(out, m24LoggerWord(p, r));
}

std::vector<std::uint8_t> fileResults(const M24FileOptions& o) {
    RecordStreamWriter w;
    mainResultsRecord(w, o, 0, std::max<std::uint32_t>(1, o.loggerRecords * o.loggerStepMs / 1000));
    calibrationRecord(w, o);
    return w.take();
}

}  // namespace

std::int16_t m24LevelWord(int profile, int level, int cycle) {
    return static_cast<std::int16_t>(6000 + 100 * profile + 10 * level + cycle);
}

std::uint32_t m24UltSeconds(int profile, int cycle) {
    return static_cast<std::uint32_t>(10 + profile + cycle);
}

std::uint32_t m24PeakCount(int profile, int cycle) {
    return static_cast<std::uint32_t>(100 * profile + cycle);
}

std::uint16_t m24KurtosisWord(int cycle) {
    return static_cast<std::uint16_t>(477 + 10 * cycle);
}

std::int32_t m24WelmecValue(int cycle) {
    return -70000 + 1000 * cycle;
}

std::uint32_t m24IdleSeconds(int cycle) {
    return static_cast<std::uint32_t>(3 * cycle + 1);
}

std::uint16_t m24LoggerWord(int profile, std::uint32_t record) {
    return static_cast<std::uint16_t>(5000 + 10 * profile + record % 100);
}

std::uint16_t m24LoggerFlags(std::uint32_t record) {
    const std::uint32_t r = record % 10;
    return static_cast<std::uint16_t>((r >= 2 && r <= 4 ? 0x1 : 0) | (r == 6 ? 0x2 : 0) | (r == 8 ? 0x4 : 0));
}

std::int16_t m24StatWord(int profile, int level, int cycle) {
    return static_cast<std::int16_t>(7000 + 100 * profile - 1000 * level + cycle);
}

std::int16_t m24OctaveWord(int band, int cycle) {
    return static_cast<std::int16_t>(5500 + 100 * band + cycle);
}

std::vector<std::uint8_t> m24SummaryFile(const M24FileOptions& o) {
    std::vector<std::uint8_t> out = headAndSetup(o, false);
    const std::vector<std::uint8_t> results = fileResults(o);
    out.insert(out.end(), results.begin(), results.end());
    out.insert(out.end(), {0xFF, 0xFF});
    return out;
}

std::vector<std::uint8_t> m24LoggerFile(const M24FileOptions& o) {
    std::vector<std::uint8_t> body;
    for (std::uint32_t r = 0; r < o.loggerRecords; ++r) {
        loggerRecord(body, o, r);
        if (o.summaryEvery > 0 && (r + 1) % o.summaryEvery == 0) {
            const auto block = summaryBlock(o, static_cast<int>(r / o.summaryEvery));
            body.insert(body.end(), block.begin(), block.end());
        }
    }
    std::vector<std::uint8_t> out = headAndSetup(o, true);
    const std::vector<std::uint8_t> results = fileResults(o);
    out.insert(out.end(), results.begin(), results.end());
    const std::vector<std::uint8_t> header = loggerHeaderRecord(o.loggerStepMs, body.size(), o.loggerRecords);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), {0xFF, 0xFF});
    return out;
}

std::uint64_t writeLargeM24LoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      M24FileOptions o) {
    LargeLoggerLayout l;
    l.recordBytes = loggerRecordBytes(o);
    l.summaryEvery = o.summaryEvery;
    l.head = [&o](std::uint32_t records, std::uint64_t bodyBytes) {
        o.loggerRecords = records;
        std::vector<std::uint8_t> out = headAndSetup(o, true);
        for (const auto& part : {fileResults(o), loggerHeaderRecord(o.loggerStepMs, bodyBytes, records)})
            out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    l.record = [&o](std::vector<std::uint8_t>& out, std::uint32_t r) { loggerRecord(out, o, r); };
    l.block = [&o](int cycle) { return summaryBlock(o, cycle); };
    return writeLargeLoggerFile(path, bytes, l);
}

}  // namespace vm::testkit

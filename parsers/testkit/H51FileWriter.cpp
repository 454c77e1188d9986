#include "parsers/testkit/H51FileWriter.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/types/InstrumentModels.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserH51_ver111.hpp"
#include "parsers/testkit/LargeLoggerFile.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

namespace vm::testkit {

namespace {

constexpr int levelCount = 11;  // peak ... the word at offset 24

std::uint16_t h51Code() {
    return static_cast<std::uint16_t>(instrument_models::code(L"H51").value_or(251));
}

std::uint32_t measureSeconds(const H51FileOptions& o) {
    return std::max<std::uint32_t>(1, o.loggerRecords * o.loggerStepMs / 1000);
}

// Records 1 and 2 from the parser's own writers, then record 1's second date and time.
std::vector<std::uint8_t> headerRecords(const H51FileOptions& o, bool logger) {
    SingleFile f;
    f.headerInfo.name = L"H51TEST";
    f.headerInfo.fileType.type = logger ? FileInfo::FileType::Logger : FileInfo::FileType::Result;
    f.headerInfo.date =
        DateTime(RecordStreamWriter::packDate(2024, 5, 17), RecordStreamWriter::packTime(9, 30, 0));
    f.headerInfo.title = L"SAMPLE";
    UnitInfo& u = f.settInfo.unitInfo;
    u.unitNumber = static_cast<std::int32_t>(o.unitNumber);
    u.unitType = h51Code();
    u.softwareVersion = Int100::fromRaw(120);
    u.softwareDate = DateTime(RecordStreamWriter::packDate(2023, 11, 2), 0);
    u.unitSubType = o.unitSubType;
    u.fileSystemVersion = Int100::fromRaw(o.fileSystemVersion);
    u.levelMeterVersion = Int100::fromRaw(100);
    u.softwareSubVersion = 3;
    f.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
    f.settInfo.measureInfo.channelsInfo.front().mode = 1;
    // From version 111 record 2 holds the unit number's high half.
    const UnitFileParserH51_ver101 v101(f);
    const UnitFileParserH51_ver111 v111(f);
    const UnitFileParserH51_ver101& parser = o.fileSystemVersion >= 111 ? v111 : v101;
    std::vector<std::uint8_t> out;
    parser.writeFileHeaderRecord(out);
    const std::uint16_t date = RecordStreamWriter::packDate(2024, 5, 17);
    const std::uint16_t time = RecordStreamWriter::packTime(9, 45, 0);
    for (std::uint16_t w : {date, time}) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    parser.writeUnitRecord(out);
    return out;
}

// Record 4 up to word 18, which every version lays out alike.
void setupHead(RecordStreamWriter& w, const H51FileOptions& o, std::uint32_t intTime) {
    w.beginRecord(4)
        .packedDateTime(2024, 5, 17, 9, 30, 0)
        .word(static_cast<std::uint16_t>(o.deviceFunction != 0 ? o.deviceFunction
                                         : o.dose              ? 4
                                                               : 1))
        .word(2)  // measurement input
        .word(1)  // range
        .word(0)  // setup flags
        .word(1)  // repetition cycle
        .word(1)  // channels
        .word(static_cast<std::uint16_t>(o.profiles))
        .word(5)  // start delay, s
        .u32(std::max<std::uint32_t>(1, intTime))
        .word(0)
        .word(1)    // leq integration
        .word(3)    // spectrum filter
        .word(0)    // spectrum logger flags
        .word(480)  // exposure time, minutes
        .word(1)    // dose feature
        .word(1);   // compensation filter
}

void setupRecords(RecordStreamWriter& w, const H51FileOptions& o, bool logger) {
    const std::uint32_t intTime =
        o.summaryEvery > 0 ? o.summaryEvery * o.loggerStepMs / 1000 : measureSeconds(o);
    setupHead(w, o, intTime);
    if (o.fileSystemVersion >= 107) {
        // Words 19 to 47 of version 107 (word 19: the RMS detector from 111).
        w.words({static_cast<std::uint16_t>(o.fileSystemVersion >= 111 ? o.rmsDetector : 0), 0})
            .words({850, 800, 3, 900, 750, 5, 870, 700, 4})
            .word(logger && o.summaryEvery > 0 ? 0x3 : 0)  // summary-results mask
            .word(0)                                       // start sync
            .word(1)                                       // field correction
            .word(1)                                       // wind screen
            .word(2)                                       // outdoor filter, type 1
            .words({1350, 1360, 1370, 1400, 1410, 1420})   // upper-limit and peak thresholds
            .word(1440)                                    // daily split
            .words({360, 720, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
        if (o.fileSystemVersion >= 110)  // words 48 to 62: five pauses
            w.words({1, 0x0C00, 0x0C1E, 0, 0x0D00, 0x0D0F, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        w.endRecord();
    } else {
        w.i16(1350)     // ult threshold
            .i16(1400)  // peak C threshold
            .i16(850)   // criterion
            .i16(800)   // threshold
            .i16(3)     // exchange rate
            .i16(900)
            .i16(750)
            .i16(5)
            .i16(870)
            .i16(700)
            .i16(4)
            .word(logger && o.summaryEvery > 0 ? 0x3 : 0)  // summary-results mask
            .word(0)                                       // start sync, minutes
            .word(1)                                       // field correction
            .word(0)                                       // wind screen
            .endRecord();
    }
    w.beginRecord(5).word(static_cast<std::uint16_t>(o.profiles << 8));
    for (int p = 1; p <= o.profiles; ++p)
        w.beginRecord(6)
            .words({static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(p), o.profileBuffer,
                    static_cast<std::uint16_t>(o.fileSystemVersion >= 107 ? 1 : 0), 0})
            .endRecord();
    w.endRecord();
    if (o.summaryHistograms) {
        // H51 swaps the G3x bytes: profile mask in the low byte, count in the high byte, then one
        // class record 10 per profile; the record holds at least 13 words.
        const auto mask = static_cast<std::uint16_t>((1u << o.profiles) - 1);
        w.beginRecord(9).word(static_cast<std::uint16_t>(mask | (o.profiles << 8)));
        for (int p = 1; p <= o.profiles; ++p)
            w.beginRecord(10, RecordStreamWriter::Form::Short)
                .word(h51HistogramClasses)
                .i16(h51HistogramBottom)
                .word(h51HistogramWidth)
                .endRecord();
        for (int n = 1 + 4 * o.profiles; n < 13; ++n)
            w.word(0);
        w.endRecord();
    }
}

// `cycle` -1: the file's own main results, whose levels are those of cycle 0.
void mainResultsRecord(RecordStreamWriter& w, const H51FileOptions& o, int cycle, std::uint32_t seconds) {
    const int values = std::max(cycle, 0);
    w.beginRecord(7).word(static_cast<std::uint16_t>((1u << o.profiles) - 1));
    for (int p = 1; p <= o.profiles; ++p) {
        w.beginRecord(8, RecordStreamWriter::Form::Short);
        const std::uint32_t overload =
            o.overloadSeconds ? o.overloadSeconds(cycle) : static_cast<std::uint32_t>(values);
        w.u32(p == 1 ? seconds : p == 2 ? overload : 0);
        for (int k = 0; k < levelCount; ++k) {
            const bool listed = std::find(o.undefinedLevels.begin(), o.undefinedLevels.end(),
                                          std::pair<int, int>(k, cycle)) != o.undefinedLevels.end();
            if (p == 1 && ((k == 5 && o.undefinedLeq) || listed))
                w.undefined();
            else
                w.i16(h51LevelWord(p, k, values));
        }
        w.word(0).u32(p == 1 ? 7u : 0u);
        if (o.fileSystemVersion >= 107)
            w.u32(h51PeakCount(p, values));
        w.word(0x40);
        if (o.fileSystemVersion >= 112) {
            w.i16(h51ExWord(p, values)).i16(h51SdWord(p, values));
            for (int k = 21; k < o.blockWords; ++k)
                w.word(0);
        }
        w.endRecord();
    }
    if (o.fileSystemVersion >= 109 && o.fileSystemVersion <= 111)
        w.i16(h51LowFrequencyLeq(values));
    if (o.mainResultsTail)
        w.word(o.mainResultsTail(cycle));
    w.endRecord();
}

void octaveRecord(RecordStreamWriter& w, int cycle) {
    w.beginRecord(16).words({0, 2000, 3, 1});
    for (int i = 0; i < 4; ++i)
        w.i16(static_cast<std::int16_t>(4000 + 100 * i + cycle));
    w.endRecord();
}

// A summary-results block (short form): header word, the records, the trailer word.
std::vector<std::uint8_t> summaryBlock(const H51FileOptions& o, int cycle, std::uint32_t seconds) {
    RecordStreamWriter inner;
    if (o.fileSystemVersion >= 107)
        inner.beginRecord(89)
            .u32(h51SummaryCount(cycle))
            .u32(o.counterValue ? static_cast<std::uint32_t>(o.counterValue(cycle)) : 0u)
            .endRecord();
    mainResultsRecord(inner, o, cycle, seconds);
    octaveRecord(inner, cycle);
    if (o.summaryHistograms) {
        // The length byte selects the profile (1, 2, 4 for profiles 1 to 3); the count word N
        // counts the words of the record with its header.
        for (int p = 1; p <= o.profiles; ++p) {
            inner.rawHeader(static_cast<std::uint16_t>(11 | ((1u << (p - 1)) << 8)))
                .word(static_cast<std::uint16_t>(2 + 2 * h51HistogramClasses));
            for (int k = 0; k < h51HistogramClasses; ++k)
                inner.u32(h51HistogramCount(p, k, cycle));
        }
    }
    inner.bytes(o.summaryRecords);
    if (o.cycleRecords)
        inner.bytes(o.cycleRecords(cycle));
    std::vector<std::uint8_t> body = inner.take();
    const std::size_t words = body.size() / 2 + 2;
    if (words > 255)
        throw std::logic_error("summary block too long for the short form");
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(words));
    out.push_back(0xC3);
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(0);
    out.push_back(0);
    return out;
}

// From version 103 a logger record begins with its flags word.
bool hasFlagsWord(const H51FileOptions& o) {
    return o.fileSystemVersion >= 103;
}

std::uint32_t loggerRecordBytes(const H51FileOptions& o) {
    const int bits = __builtin_popcount(o.profileBuffer);
    return static_cast<std::uint32_t>(2 * bits * o.profiles + (hasFlagsWord(o) ? 2 : 0));
}

void putWord(std::vector<std::uint8_t>& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

void loggerRecord(std::vector<std::uint8_t>& out, const H51FileOptions& o, std::uint32_t r) {
    const int bits = __builtin_popcount(o.profileBuffer);
    if (hasFlagsWord(o))
        putWord(out, h51LoggerFlags(r));
    for (int p = 1; p <= o.profiles; ++p)
        for (int b = 0; b < bits; ++b)
            putWord(out, h51LoggerWord(p, r, o.fileSystemVersion));
}

std::vector<std::uint8_t> headAndSetup(const H51FileOptions& o, bool logger) {
    RecordStreamWriter w;
    const std::vector<std::uint8_t> head = headerRecords(o, logger);
    w.bytes(head);
    setupRecords(w, o, logger);
    return w.take();
}

}  // namespace

std::int16_t h51LevelWord(int profile, int level, int cycle) {
    return static_cast<std::int16_t>(600 + 10 * profile + level + cycle);
}

std::uint32_t h51HistogramCount(int profile, int cls, int cycle) {
    return static_cast<std::uint32_t>(1000 * profile + 10 * cls + cycle);
}

std::uint16_t h51LoggerWord(int profile, std::uint32_t record) {
    return static_cast<std::uint16_t>((500 + profile + record % 100) << 1);
}

std::uint16_t h51LoggerWord(int profile, std::uint32_t record, std::uint16_t version) {
    if (version < 103)
        return h51LoggerWord(profile, record);
    return static_cast<std::uint16_t>(5000 + 10 * profile + record % 100);
}

std::uint32_t h51PeakCount(int profile, int cycle) {
    return static_cast<std::uint32_t>(100 * profile + cycle);
}

std::uint32_t h51SummaryCount(int cycle) {
    return static_cast<std::uint32_t>(7 + 5 * cycle);
}

std::int16_t h51LowFrequencyLeq(int cycle) {
    return static_cast<std::int16_t>(5500 + cycle);
}

std::int16_t h51ExWord(int profile, int cycle) {
    return static_cast<std::int16_t>(300 + 10 * profile + cycle);
}

std::int16_t h51SdWord(int profile, int cycle) {
    return static_cast<std::int16_t>(150 + 10 * profile + cycle);
}

std::int16_t h51CalibrationLevel(int which) {
    return static_cast<std::int16_t>(9400 + which);
}

std::uint16_t h51LoggerFlags(std::uint32_t record) {
    return record % 10 >= 2 && record % 10 <= 4 ? 0x1 : 0x0;
}

std::vector<std::uint8_t> h51SummaryFile(const H51FileOptions& o) {
    RecordStreamWriter w;
    const std::vector<std::uint8_t> head = headAndSetup(o, false);
    w.bytes(head);
    mainResultsRecord(w, o, -1, measureSeconds(o));
    octaveRecord(w, 0);
    std::vector<std::uint16_t> calibration = {1,
                                              RecordStreamWriter::packDate(2024, 5, 17),
                                              RecordStreamWriter::packTime(9, 0, 0),
                                              static_cast<std::uint16_t>(-3),
                                              0xFFFF,
                                              RecordStreamWriter::packDate(2024, 5, 17),
                                              0xFFFF,
                                              2};
    if (o.fileSystemVersion >= 114)
        calibration.insert(calibration.end(), {static_cast<std::uint16_t>(h51CalibrationLevel(0)),
                                               static_cast<std::uint16_t>(h51CalibrationLevel(1))});
    w.record(71, calibration);
    w.record(72, {1, 2, 3});
    if (o.eventTriggerFilter) {
        std::vector<std::uint16_t> trigger = {1, 0, 650, 20, 1, 0, 480, 10, 0, *o.eventTriggerFilter, 16};
        if (o.fileSystemVersion >= 114)
            trigger.insert(trigger.end(), {static_cast<std::uint16_t>(h51EventRange), h51EventGain});
        w.record(49, trigger);
    }
    w.endMarker();
    return w.take();
}

std::vector<std::uint8_t> h51LoggerFile(const H51FileOptions& o) {
    std::vector<std::uint8_t> body;
    for (std::uint32_t r = 0; r < o.loggerRecords; ++r) {
        loggerRecord(body, o, r);
        if (o.afterRecord)
            for (std::uint16_t w : o.afterRecord(r))
                putWord(body, w);
        if (o.summaryEvery > 0 && (r + 1) % o.summaryEvery == 0) {
            const int cycle = static_cast<int>(r / o.summaryEvery);
            const auto block = summaryBlock(o, cycle, o.summaryEvery * o.loggerStepMs / 1000);
            body.insert(body.end(), block.begin(), block.end());
        }
    }
    std::vector<std::uint8_t> out = headAndSetup(o, true);
    RecordStreamWriter results;
    mainResultsRecord(results, o, -1, measureSeconds(o));
    const std::vector<std::uint8_t> r = results.take();
    out.insert(out.end(), r.begin(), r.end());
    const std::vector<std::uint8_t> header = loggerHeaderRecord(
        o.loggerStepMs,
        static_cast<std::uint64_t>(static_cast<std::int64_t>(body.size()) + o.declaredBodyDelta),
        o.loggerRecords);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(0xFF);
    out.push_back(0xFF);
    return out;
}

std::uint64_t writeLargeH51LoggerFile(const std::filesystem::path& path, std::uint64_t bytes,
                                      H51FileOptions o) {
    LargeLoggerLayout l;
    l.recordBytes = loggerRecordBytes(o);
    l.summaryEvery = o.summaryEvery;
    l.head = [&o](std::uint32_t records, std::uint64_t bodyBytes) {
        o.loggerRecords = records;
        std::vector<std::uint8_t> out = headAndSetup(o, true);
        const std::vector<std::uint8_t> header = loggerHeaderRecord(o.loggerStepMs, bodyBytes, records);
        out.insert(out.end(), header.begin(), header.end());
        return out;
    };
    l.record = [&o](std::vector<std::uint8_t>& out, std::uint32_t r) { loggerRecord(out, o, r); };
    l.block = [&o](int cycle) { return summaryBlock(o, cycle, o.summaryEvery * o.loggerStepMs / 1000); };
    return writeLargeLoggerFile(path, bytes, l);
}

}  // namespace vm::testkit

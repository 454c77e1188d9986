// The second lineage (G38, G45) through the M26, M26K and M26N parsers: the factory's rows, the
// kit's files read back by version, the logger block and its sequences, the header-record writers and
// the patchers.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/testsupport/DateBuilders.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/models/UnitFileParserM26N_ver504.hpp"
#include "parsers/models/UnitFileParserM26_ver336.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/M26FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::bytesOf;
using model_tests::readAll;

std::int32_t code(const wchar_t* name) {
    return instrument_models::code(name).value_or(-1);
}

// The class the registry picks for a version of a family; empty for UnsupportedFilesysverException
// (whose minimum is then checked against `minimum`).
std::wstring chosenClass(const ParserRegistry& registry, std::int32_t subType, std::int32_t version,
                         std::int32_t minimum) {
    const std::int32_t model = code(L"M26");
    try {
        const auto c = registry.choose(model, subType, version, model, subType);
        SingleFile f;
        return c.make(f)->parserName();
    } catch (const UnsupportedFilesysverException& e) {
        EXPECT_EQ(e.minVersion(), minimum);
        return {};
    }
}

}  // namespace

TEST(M26ParserFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    struct Row {
        std::int32_t subType;  // 0 M26, 2 M26K, 3 M26N
        std::int32_t version;
        const wchar_t* chosen;  // empty: refused with minimum 311
    };
    const Row rows[] = {
        {0, -1, L"M26_ver311"},
        {0, 0, L""},
        {0, 310, L""},
        {0, 311, L"M26_ver311"},
        {0, 312, L"M26_ver311"},
        {0, 313, L"M26_ver313"},
        {0, 314, L"M26_ver314"},
        {0, 315, L"M26_ver315"},
        {0, 316, L"M26_ver316"},
        {0, 317, L"M26_ver317"},
        {0, 318, L"M26_ver317"},
        {0, 319, L"M26_ver319"},
        {0, 320, L"M26_ver320"},
        {0, 321, L"M26_ver321"},
        {0, 323, L"M26_ver321"},
        {0, 324, L"M26_ver324"},
        {0, 325, L"M26_ver324"},
        {0, 326, L"M26_ver326"},
        {0, 327, L"M26_ver327"},
        {0, 329, L"M26_ver327"},
        {0, 330, L"M26_ver330"},
        {0, 331, L"M26_ver330"},
        {0, 332, L"M26_ver332"},
        {0, 333, L"M26_ver333"},
        {0, 335, L"M26_ver333"},
        {0, 336, L"M26_ver336"},
        {0, 400, L"M26_ver336"},
        {2, -1, L"M26_ver311"},
        {2, 100, L""},
        {2, 330, L"M26_ver330"},
        {2, 401, L"M26_ver336"},
        {2, 402, L"M26K_ver402"},
        {2, 403, L"M26K_ver403"},
        {2, 404, L"M26K_ver403"},
        {2, 405, L"M26K_ver405"},
        {2, 600, L"M26K_ver405"},
        {3, -1, L"M26_ver311"},
        {3, 330, L"M26_ver330"},
        {3, 404, L"M26K_ver403"},
        {3, 500, L"M26K_ver405"},
        {3, 501, L"M26N_ver501"},
        {3, 502, L"M26N_ver501"},
        {3, 503, L"M26N_ver503"},
        {3, 504, L"M26N_ver504"},
        {3, 900, L"M26N_ver504"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.subType) + " " + std::to_string(r.version));
        const std::wstring name = chosenClass(registry, r.subType, r.version, 311);
        EXPECT_EQ(name, *r.chosen ? L"UnitFileParser" + std::wstring(r.chosen) : L"");
    }
}

namespace {

struct KitVersion {
    const wchar_t* model;
    std::uint16_t version;
};

constexpr KitVersion kitVersions[] = {
    {L"M26", 311},  {L"M26", 313},  {L"M26", 314},  {L"M26", 315},  {L"M26", 316},  {L"M26", 317},
    {L"M26", 319},  {L"M26", 320},  {L"M26", 321},  {L"M26", 324},  {L"M26", 326},  {L"M26", 327},
    {L"M26", 330},  {L"M26", 332},  {L"M26", 333},  {L"M26", 336},  {L"M26K", 402}, {L"M26K", 403},
    {L"M26K", 405}, {L"M26N", 501}, {L"M26N", 503}, {L"M26N", 504},
};

M26FileOptions kitOptions(const KitVersion& k) {
    M26FileOptions o;
    o.model = k.model;
    o.fileSystemVersion = k.version;
    return o;
}

Db100 tenthsToDb100(std::int32_t tenths) {
    return Db100::fromRaw(10 * tenths);
}

}  // namespace

// Every class reads the kit's logger file of its version whole: unit record, channels and profiles,
// the summary results of both meters, the averaged spectrum, and logger sequences whose first and last
// values are the kit's.
TEST(M26Files, KitLoggerFilesReadBackByVersion) {
    for (const KitVersion& k : kitVersions) {
        SCOPED_TRACE(std::to_string(k.version));
        const M26FileOptions o = kitOptions(k);
        Parsed p(m26File(o));
        ASSERT_FALSE(p.file.partlyRead);
        const SettingsInfo& s = p.file.settInfo;
        EXPECT_EQ(s.unitInfo.fileSystemVersion.int100, k.version);
        EXPECT_EQ(s.unitInfo.unitNumber, k.version >= 313 ? 0x12626 : 0x2626);
        EXPECT_EQ(s.unitInfo.softwareSubVersion, k.version >= 313 ? 3 : 0);
        EXPECT_EQ(s.unitInfo.softwareMinorVersion, k.version >= 501 ? 7 : 0);
        ASSERT_EQ(p.file.results.channelResults.size(), 2u);
        const ChannelResults& sound = p.file.results.channelResults.front();
        const ChannelResults& vibration = p.file.results.channelResults.back();
        ASSERT_EQ(sound.profileResults.size(), 2u);
        ASSERT_EQ(vibration.profileResults.size(), 2u);
        const ProfileResults& p1 = sound.profileResults.front();
        const ProfileResults& p2 = sound.profileResults.back();
        EXPECT_EQ(p1.slmResults.peak, Db100::fromRaw(m26SummaryWord(0, 0, 0)));
        EXPECT_EQ(p2.slmResults.ltm5, Db100::fromRaw(m26SummaryWord(0, 1, 8)));
        // Row 0 of the summary gives every profile's measurement time, row 1 the overload time.
        EXPECT_EQ(p2.slmResults.measureTime.span, 1000 * std::int64_t{m26SummarySeconds(0, 0)});
        EXPECT_EQ(p1.slmResults.overloadTime.span, 1000 * std::int64_t{m26SummarySeconds(0, 1)});
        EXPECT_EQ(vibration.profileResults.front().vlmResults.rms, Db100::fromRaw(m26SummaryWord(1, 0, 6)));
        ASSERT_EQ(sound.octave1_3ResultsList.size(), 1u);
        EXPECT_EQ(sound.octave1_3ResultsList.front().octaves.at(5),
                  Db100::fromRaw(m26SpectrumWord(0, 5, -1)));

        // Two logged values per profile; overloads in record 3 of every ten.
        ASSERT_EQ(p2.loggerSequences.size(), 2u);
        auto& level = const_cast<ProfileResults&>(p2).loggerSequences.back();
        const auto values = readAll(level);
        ASSERT_EQ(values.size(), o.loggerRecords);
        EXPECT_EQ(values.front(), tenthsToDb100(m26LoggerTenths(0, 1, 1, 0)));
        EXPECT_EQ(values.back(), tenthsToDb100(m26LoggerTenths(0, 1, 1, o.loggerRecords - 1)));
        // The logged spectrum: hundredths as stored from 315, tenths before.
        auto& spectra = const_cast<ChannelResults&>(sound).octave1_3Sequences;
        ASSERT_EQ(spectra.size(), 1u);
        const auto bands = readAll(spectra.front());
        const std::int32_t scale = k.version >= 315 ? 1 : 10;
        EXPECT_EQ(bands.back().octaves.at(2).db100, scale * m26SpectrumWord(0, 2, o.loggerRecords - 1));
        EXPECT_EQ(bands.front().octaves.size(), static_cast<std::size_t>(o.bands + o.totals));
        EXPECT_TRUE(p.file.results.resultsMask.test(384));
        EXPECT_TRUE(p.file.results.resultsMask.test(386));
    }
}

// ---- Header-record writers and patchers --------------------------------------------------------------

namespace {

// A parser of class P over a file whose header and unit record are set as the setup-text conversion
// sets them.
template <class P>
struct Writer {
    Writer() {
        file.headerInfo.name = L"Settings";
        file.headerInfo.fileType.type = FileInfo::FileType::Setup;
        file.headerInfo.date = vm::testsupport::dateTime(2031, 12, 31, 23, 59, 58);
        file.headerInfo.title = L"TEXT";
        UnitInfo& u = file.settInfo.unitInfo;
        u.unitNumber = 0x01020304;
        u.unitType = code(L"M26");
        u.softwareVersion = Int100::fromRaw(412);
        u.softwareDate = vm::testsupport::dateTime(2024, 11, 5);
        u.unitSubType = 3;
        u.fileSystemVersion = Int100::fromRaw(333);
        u.levelMeterVersion = Int100::fromRaw(101);
        u.softwareSubVersion = 2;
        u.softwareMinorVersion = 7;
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        parser.writeFileHeaderRecord(out);
        parser.writeUnitRecord(out);
        return out;
    }
    SingleFile file;
    P parser{file};
};

// Record 1 as the layout lays it out for the writers' header.
std::vector<std::uint8_t> expectedRecord1() {
    std::vector<std::uint8_t> r{0x01, 0x0C, 'S',  'e',  't', 't', 'i', 'n', 'g', 's', 0x00, 0x02,
                                0x9F, 0x3F, 0xBF, 0xA8, 'T', 'E', 'X', 'T', 0,   0,   0,    0};
    return r;
}

}  // namespace

TEST(SecondLineageWriters, HeaderRecordsByClassAsTheLayoutsLayThemOut) {
    const std::uint8_t type = static_cast<std::uint8_t>(code(L"M26"));
    const std::uint8_t date[2] = {0x65, 0x31};  // 2024-11-05
    {
        Writer<UnitFileParserG38_ver222> w;
        const auto b = w.bytes();
        std::vector<std::uint8_t> expected = expectedRecord1();
        const std::vector<std::uint8_t> unit{0x02, 0x0A, 0x04, 0x03, type, 0,    0x9C, 0x01, date[0], date[1],
                                             0x03, 0x00, 0x4D, 0x01, 0x65, 0x00, 0,    0,    0,       0};
        expected.insert(expected.end(), unit.begin(), unit.end());
        EXPECT_EQ(b, expected);
        EXPECT_EQ(b.size(), w.parser.getHeaderRecordsSize());
    }
    for (const std::uint16_t version : {405, 501, 503}) {
        SCOPED_TRACE(version);
        std::unique_ptr<Writer<UnitFileParserM26K_ver405>> k;
        std::unique_ptr<Writer<UnitFileParserM26N_ver501>> n1;
        std::unique_ptr<Writer<UnitFileParserM26N_ver503>> n3;
        std::vector<std::uint8_t> b;
        std::size_t size = 0;
        if (version == 405) {
            k = std::make_unique<Writer<UnitFileParserM26K_ver405>>();
            b = k->bytes();
            size = k->parser.getHeaderRecordsSize();
        } else if (version == 501) {
            n1 = std::make_unique<Writer<UnitFileParserM26N_ver501>>();
            b = n1->bytes();
            size = n1->parser.getHeaderRecordsSize();
        } else {
            n3 = std::make_unique<Writer<UnitFileParserM26N_ver503>>();
            b = n3->bytes();
            size = n3->parser.getHeaderRecordsSize();
        }
        std::vector<std::uint8_t> expected = expectedRecord1();
        const std::vector<std::uint8_t> unit{0x02,
                                             0x0B,
                                             0,
                                             0,
                                             type,
                                             0,
                                             0x9C,
                                             0x01,
                                             date[0],
                                             date[1],
                                             0x03,
                                             0x00,
                                             static_cast<std::uint8_t>(version & 0xFF),
                                             static_cast<std::uint8_t>(version >> 8),
                                             0,
                                             0,
                                             0x07,
                                             0x02,
                                             0x04,
                                             0x03,
                                             0x02,
                                             0x01};
        expected.insert(expected.end(), unit.begin(), unit.end());
        EXPECT_EQ(b, expected);
        EXPECT_EQ(size, b.size());
        EXPECT_EQ(size, 46u);
    }
}

TEST(SecondLineageWriters, WrittenRecordsReadBackAndOddHeadersStaySized) {
    // M26K 405 and M26N 501 read their own record 2 back: sub-version from the high byte, unit number.
    Writer<UnitFileParserM26K_ver405> k;
    std::vector<std::uint8_t> unit;
    k.parser.writeUnitRecord(unit);
    {
        SingleFile f;
        UnitFileParserM26K_ver405 reader(f);
        RecordStreamWriter w;
        w.bytes(unit);
        model_tests::feedRecords(reader, w);
        EXPECT_EQ(f.settInfo.unitInfo.softwareSubVersion, 2);
        EXPECT_EQ(f.settInfo.unitInfo.unitNumber, 0x01020304);
        EXPECT_EQ(f.settInfo.unitInfo.fileSystemVersion.int100, 405);
    }
    {
        SingleFile f;
        UnitFileParserM26N_ver501 reader(f);
        RecordStreamWriter w;
        w.bytes(unit);
        model_tests::feedRecords(reader, w);
        EXPECT_EQ(f.settInfo.unitInfo.softwareMinorVersion, 7);
        EXPECT_EQ(f.settInfo.unitInfo.featMask & 0x103u, 0x103u);
    }
    // A name of ten characters keeps its first eight; an invalid time and a year past 2127 write 0.
    Writer<UnitFileParserM26N_ver503> n;
    n.file.headerInfo.name = L"ABCDEFGHIJ";
    n.file.headerInfo.date = DateTime(false);
    std::vector<std::uint8_t> b = n.bytes();
    EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 10), "ABCDEFGH");
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 12, b.begin() + 16), std::vector<std::uint8_t>(4, 0));
    n.file.headerInfo.date = vm::testsupport::dateTime(2130, 1, 1);
    b = n.bytes();
    EXPECT_EQ(b[12] | b[13] << 8, 0);
    n.file.headerInfo.fileType.type = FileInfo::FileType::InstrumentAudio;
    b.clear();
    n.parser.writeFileHeaderRecord(b);
    EXPECT_TRUE(b.empty());
}

TEST(SecondLineageWriters, PatchersRewriteRecords24And4) {
    // Record 24 written by hand, patched, read back by the reader.
    std::stringstream s(std::string(18, '\0'));
    s.seekp(2);
    s.write("\x02\x00\xF4\x01", 4);  // step 2.5 s
    SingleFile file;
    UnitFileParserM26_ver336 p(file);
    p.resetFileResults();
    s.seekp(0);
    ASSERT_TRUE(p.patchLoggerHeader(s, 0x1234, 0x01020304, 7, true));
    const std::string bytes = s.str();
    EXPECT_EQ(bytes, std::string("\x34\x12\x02\x00\xF4\x01\x04\x03\x02\x01\x07\0\0\0\x07\0\0\0", 18));
    MemoryStream in(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    p.readLoggerHeader(in, 9);
    EXPECT_EQ(p.loggerBlockOffset, 0x1234);
    EXPECT_EQ(p.loggerBlockLength, 0x01020304);
    EXPECT_EQ(p.loggerBlockLength2, 7);
    EXPECT_EQ(file.settInfo.measureInfo.bufStep.span, 2500);

    // Record 4 of a result file whose exact start is 1 s after its coarse start: the coarse start
    // stays 1 s before the new exact one. A logger file gets the coarse start alone.
    for (const bool result : {true, false}) {
        file.headerInfo.fileType.type = result ? FileInfo::FileType::Result : FileInfo::FileType::Logger;
        std::vector<std::uint16_t> words(38, 0xAAAA);
        words[0] = RecordStreamWriter::packDate(2025, 1, 2);
        words[1] = RecordStreamWriter::packTime(10, 0, 0);
        words[35] = RecordStreamWriter::packDate(2025, 1, 2);
        words[36] = 36001;
        words[37] = 0;
        const auto raw = model_tests::bytesOf(words);
        std::stringstream io(std::string(raw.begin(), raw.end()));
        const DateTime start = vm::testsupport::dateTime(2025, 6, 7, 8, 0, 0);
        ASSERT_TRUE(p.patchMeasureDateTime(io, start));
        const std::string out = io.str();
        const auto word = [&](std::size_t i) {
            return static_cast<std::uint16_t>(static_cast<std::uint8_t>(out[2 * i]) |
                                              static_cast<std::uint8_t>(out[2 * i + 1]) << 8);
        };
        EXPECT_EQ(word(0), RecordStreamWriter::packDate(2025, 6, 7));
        EXPECT_EQ(word(1),
                  result ? RecordStreamWriter::packTime(7, 59, 59) : RecordStreamWriter::packTime(8, 0, 0));
        EXPECT_EQ(word(2), 0xAAAA);
        EXPECT_EQ(word(36), result ? 8 * 3600 : 36001);
    }
}

// The kit's event record behind the logger block: the event is registered, the file becomes an audio
// file, the records after the samples are read and the logger sequences keep their axis.
TEST(M26Files, EventRecordBehindTheLoggerBlock) {
    M26FileOptions o;
    o.eventRecord = true;
    Parsed p(m26File(o));
    ASSERT_FALSE(p.file.partlyRead);
    EXPECT_EQ(p.file.results.eventsManager.getCount(), 1);
    EXPECT_EQ(p.file.headerInfo.fileType.type, FileInfo::FileType::InstrumentAudio);
    auto& levels = p.file.results.channelResults.front().profileResults.front().loggerSequences;
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(readAll(levels.front()).size(), o.loggerRecords);
    EXPECT_EQ(p.file.results.channelResults.front().eventsWaveSequences.size(), 1u);
}

// The G3x root parser's header-record writers, record dispatch, setup records and main results,
// fed with records written from the layouts by the test kit.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/FileHeader.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/RecordHeader.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/G3xRecordWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using model_tests::LogLines;

// Opens the protected helpers of the parser to the tests.
struct G3xAccess : UnitFileParserG3x_ver514 {
    using UnitFileParserG3x_ver514::defaultTotal;
};

class G3xRecords : public ::testing::Test {
protected:
    void SetUp() override { parser.resetFileResults(); }

    ChannelInfo& channel() { return parser.measureInfo->channelsInfo.front(); }
    ChannelResults& channelResults() { return parser.results->channelResults.front(); }
    ProfileResults& profile(int index) { return *std::next(channelResults().profileResults.begin(), index); }

    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(parser, w); }
    void feed(std::uint8_t id, std::initializer_list<std::uint16_t> payload) {
        RecordStreamWriter w;
        w.record(id, payload);
        feed(w);
    }
    void setup(const G3xMeasureSetup& s, const std::vector<G3xProfileSetup>& profiles = {}) {
        RecordStreamWriter w;
        writeG3xMeasureSetup(w, s);
        if (!profiles.empty())
            writeG3xProfiles(w, profiles);
        feed(w);
    }

    SingleFile file;
    UnitFileParserG3x_ver514 parser{file};
};

// Nested record 8 payload: time, then the level words at offsets 4 to 24 (word index 2 to 12).
std::vector<std::uint16_t> mainWords(std::uint32_t seconds, std::vector<std::int16_t> levels,
                                     std::optional<std::uint16_t> underrange = std::nullopt) {
    std::vector<std::uint16_t> w{static_cast<std::uint16_t>(seconds & 0xFFFF),
                                 static_cast<std::uint16_t>(seconds >> 16)};
    levels.resize(11, 0);
    for (std::int16_t l : levels)
        w.push_back(static_cast<std::uint16_t>(l));
    if (underrange)
        w.push_back(*underrange);
    return w;
}

constexpr std::int16_t undef = static_cast<std::int16_t>(0xD000);

}  // namespace

// ---- Header records ------------------------------------------------------------------------------

TEST(G3xHeaderRecords, WrittenRecordsReadBackWithTheirKindAndFields) {
    using T = FileInfo::FileType;
    for (const T::Type kind : {T::Result, T::Report, T::Setup, T::Logger}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SingleFile source;
        source.headerInfo.name = L"SETUP001";
        source.headerInfo.fileType.type = kind;
        source.headerInfo.date.SetPacked(RecordStreamWriter::packDate(2026, 12, 17), 13 * 3600 + 20 * 60 + 8);
        source.headerInfo.title = L"TXT";
        UnitInfo& u = source.settInfo.unitInfo;
        u.unitNumber = 4711;
        u.unitType = 31;
        u.softwareVersion = Int100::fromRaw(514);
        u.softwareDate.SetPacked(RecordStreamWriter::packDate(2025, 3, 9), 0);
        u.unitSubType = 2;
        u.fileSystemVersion = Int100::fromRaw(514);
        u.levelMeterVersion = Int100::fromRaw(120);
        source.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
        source.settInfo.measureInfo.channelsInfo.front().mode = ChannelInfo::vibrationMode;
        UnitFileParserG3x_ver514 writer(source);

        std::vector<std::uint8_t> bytes;
        writer.writeFileHeaderRecord(bytes);
        writer.writeUnitRecord(bytes);
        ASSERT_EQ(bytes.size(), writer.getHeaderRecordsSize());

        MemoryStream in(bytes);
        RecordHeader h;
        ASSERT_TRUE(readRecordHeader(in, h));
        ASSERT_EQ(h.id, 1);
        FileInfo info;
        readFileHeader(in, h.payloadWords, info, false);
        EXPECT_EQ(info.fileType.type, kind);
        EXPECT_EQ(info.name, L"SETUP001");
        EXPECT_EQ(info.title, L"TXT");
        EXPECT_EQ(info.date, source.headerInfo.date);

        SingleFile target;
        UnitFileParserG3x_ver514 reader(target);
        reader.resetFileResults();
        ASSERT_TRUE(readRecordHeader(in, h));
        ASSERT_EQ(h.id, 2);
        reader.dispatchRecord(in, h.id, h.payloadWords);
        const UnitInfo& r = target.settInfo.unitInfo;
        EXPECT_EQ(r.unitNumber, 4711);
        EXPECT_EQ(r.unitType, 31);
        EXPECT_EQ(r.softwareVersion.int100, 514);
        EXPECT_EQ(r.softwareDate, u.softwareDate);
        EXPECT_EQ(r.unitSubType, 2);
        EXPECT_EQ(r.fileSystemVersion.int100, 514);
        EXPECT_EQ(r.levelMeterVersion.int100, 120);
        EXPECT_EQ(target.settInfo.measureInfo.channelsInfo.front().mode, ChannelInfo::vibrationMode);
    }
}

TEST(G3xHeaderRecords, FieldsOutsideTheirRangeAreWrittenSafely) {
    struct Row {
        FileInfo::FileType::Type kind;
        int year;
        const wchar_t* name;
        const wchar_t* title;
        std::size_t bytes;        // of record 1
        std::uint16_t dateWord;   // at byte 12
        std::string nameBytes;    // bytes 2 to 9
        std::uint8_t titleByte0;  // byte 16
    };
    using T = FileInfo::FileType;
    const Row rows[] = {
        {T::InstrumentAudio, 2026, L"A", L"", 0, 0, "", 0},
        {T::Unknown, 2026, L"A", L"", 0, 0, "", 0},
        // Years the 7 year bits cannot hold would wrap into another date: no date is written.
        {T::Logger, 1999, L"EIGHTCHR", L"", 24, 0, "EIGHTCHR", 0},
        {T::Logger, 2128, L"NAMELONGER", L"T", 24, 0, "NAMELONG", 'T'},
        {T::Logger, 2127, L"N", L"", 24, static_cast<std::uint16_t>(127 << 9 | 1 << 5 | 2),
         std::string("N\0\0\0\0\0\0\0", 8), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.year);
        SingleFile f;
        f.headerInfo.fileType.type = r.kind;
        f.headerInfo.name = r.name;
        f.headerInfo.title = r.title;
        f.headerInfo.date = DateTime(false);
        f.headerInfo.date.SetDate(r.year, 1, 2);
        UnitFileParserG3x_ver514 w(f);
        std::vector<std::uint8_t> out;
        w.writeFileHeaderRecord(out);
        ASSERT_EQ(out.size(), r.bytes);
        if (r.bytes == 0)
            continue;
        EXPECT_EQ(std::string(out.begin() + 2, out.begin() + 10), r.nameBytes);
        EXPECT_EQ(out[12] | out[13] << 8, r.dateWord);
        EXPECT_EQ(out[16], r.titleByte0);
    }

    // A software date before 2000 keeps the day alone.
    SingleFile f;
    f.settInfo.unitInfo.softwareDate.SetDate(1999, 7, 21);
    UnitFileParserG3x_ver514 w(f);
    std::vector<std::uint8_t> out;
    w.writeUnitRecord(out);
    ASSERT_EQ(out.size(), 18u);
    EXPECT_EQ(out[8] | out[9] << 8, 21);
}

TEST(G3xHeaderRecords, PatchersRewriteTheLoggerSizesAndTheStartTime) {
    SingleFile f;
    UnitFileParserG3x_ver514 p(f);
    for (const bool clearFourth : {false, true}) {
        std::stringstream s(std::string(30, '\x55'));
        ASSERT_TRUE(p.patchLoggerHeader(s, 13, 0x01020304, 7, clearFourth));
        const std::string b = s.str();
        EXPECT_EQ(b.substr(0, 10), std::string(10, '\x55'));
        EXPECT_EQ(b.substr(10, 12), std::string("\x04\x03\x02\x01\x07\0\0\0\x07\0\0\0", 12));
        EXPECT_EQ(b.substr(22, 4), clearFourth ? std::string(4, '\0') : std::string(4, '\x55'));
    }
    std::stringstream s(std::string(4, '\x55'));
    DateTime t;
    t.SetPacked(RecordStreamWriter::packDate(2026, 12, 17), 3601);
    ASSERT_TRUE(p.patchMeasureDateTime(s, t));
    const std::uint16_t date = RecordStreamWriter::packDate(2026, 12, 17);
    EXPECT_EQ(s.str(),
              std::string({static_cast<char>(date & 0xFF), static_cast<char>(date >> 8), 0x08, 0x07}));
    std::stringstream none(std::string(4, '\x55'));
    ASSERT_TRUE(p.patchMeasureDateTime(none, DateTime(false)));
    EXPECT_EQ(none.str(), std::string(4, '\0'));
}

// ---- Dispatch ------------------------------------------------------------------------------------

TEST_F(G3xRecords, UnknownIdsAreNotedAndLoggedAndEveryRecordIsPlacedByItsLength) {
    LogLines log;
    parser.setLogger(&log, 0);
    RecordStreamWriter w;
    for (const std::uint8_t id : {6, 8, 10, 12, 13, 35, 43, 117})
        w.record(id, {1, 2, 3});
    // The envelope-filter reader reads one of three words; the user text behind it is still found.
    w.record(34, {9, 0xFFFF, 0xFFFF});
    w.beginRecord(3).text("AB", 6, ' ').endRecord();
    feed(w);
    EXPECT_EQ(file.skippedRecordIds, (std::set<std::int32_t>{6, 8, 10, 12, 13, 43, 117}));
    std::size_t notes = 0;
    for (const auto& line : log.lines)
        notes += line.find(L"Unknown record id") != std::wstring::npos;
    EXPECT_EQ(notes, file.skippedRecordIds.size());
    EXPECT_EQ(parser.deviceInfo->userText, L"AB");
    EXPECT_DOUBLE_EQ(channel().envelopingInfo.envFilterFreq, 6300.0);
}

TEST_F(G3xRecords, ShortPayloadsAreFormatErrorsWithTheirMinimum) {
    const std::pair<std::uint8_t, int> rows[] = {{2, 8},  {4, 32},  {7, 2},   {9, 13}, {17, 11},
                                                 {19, 4}, {24, 12}, {25, 49}, {15, 11}};
    for (const auto& [id, minimum] : rows) {
        SCOPED_TRACE(id);
        RecordStreamWriter w;
        w.record(id, std::vector<std::uint16_t>(static_cast<std::size_t>(minimum - 1), 0));
        try {
            feed(w);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.length(), minimum - 1);
            EXPECT_EQ(e.expectedLength(), minimum);
        }
    }
}

// ---- Setup records --------------------------------------------------------------------------------

TEST_F(G3xRecords, MeasureSetupFillsTheChannelByItsMode) {
    for (const std::uint16_t mode : {1, 0}) {
        SCOPED_TRACE(mode);
        SetUp();
        channel().mode = mode;
        G3xMeasureSetup s;
        s.function = 2;
        s.measInput = 5;
        s.range = 3;
        s.setupFlags = 0x28;
        s.profiles = 3;
        s.startDelay = 4;
        s.intTime = 70000;
        s.triggerMode = 1;
        s.triggerSource = 9;
        s.triggerLevel = -5;
        s.mic = {1, 3, 1};
        s.spectrumFilter = 4;
        s.loggerMask = 7;
        s.refLevels = {1, -20, 30, 40};
        s.calibrationDate = RecordStreamWriter::packDate(2026, 1, 2);
        s.rpm = 1;
        s.rpmPulse = 6;
        setup(s);
        const MeasureInfo& m = *parser.measureInfo;
        const ChannelInfo& c = channel();
        EXPECT_EQ(m.measureDateTime, DateTime(s.date, s.time));
        EXPECT_EQ(m.deviceFunction, 2);
        EXPECT_EQ(c.measInput, 5);
        EXPECT_EQ(c.range, 2);
        EXPECT_EQ(parser.setupFlags, 0x28);
        EXPECT_EQ(m.startDelayInfo.startDelay.span, 4000);
        EXPECT_EQ(m.intTimeInfo.intTime.span, 70000000);
        ASSERT_EQ(c.profilesInfo.size(), 3u);
        EXPECT_EQ(c.profilesInfo.back().profileNo, 3);
        EXPECT_EQ(channelResults().profileResults.size(), 3u);
        ASSERT_EQ(parser.histogramTable.size(), 1u);
        EXPECT_EQ(parser.histogramTable[0].size(), 3u);
        const TriggerInfo& t = parser.deviceInfo->triggerInfo;
        EXPECT_EQ(t.triggerSource, 0);  // band 9 of a 1/1-octave function
        EXPECT_EQ(t.triggerOctSource, 8);
        EXPECT_EQ(t.triggerLevel.db10, -5);
        EXPECT_TRUE(parser.deviceInfo->featuresMask & DeviceInfo::triggerInfoBit);
        EXPECT_EQ(c.spectrumInfo.filter, FilterType(1, mode == 0, FilterType::noFilter));
        EXPECT_EQ(c.spectrumInfo.loggerMask, 1);
        EXPECT_EQ(c.calibrationInfo.calibrationDateTime, DateTime(s.calibrationDate, 0));
        EXPECT_TRUE(m.rpmInfo.rpmOn && m.rpmInfo.rpmBuffer);
        EXPECT_EQ(m.rpmInfo.rpmPulse, 6);
        if (mode == 1) {
            EXPECT_EQ(c.micInfo.micFeatures, 7u);
            EXPECT_TRUE(c.micInfo.compFilter);
            EXPECT_EQ(c.micInfo.fieldCorr, 1);
            EXPECT_EQ(c.micInfo.polar, 200);
            EXPECT_EQ(parser.deviceInfo->refLev.acc, ReferenceLevels().acc);
        } else {
            EXPECT_EQ(c.micInfo.micFeatures, 0u);
            EXPECT_EQ(parser.deviceInfo->refLev.acc.db100, -200);
            EXPECT_EQ(parser.deviceInfo->refLev.vel.db100, 300);
            EXPECT_EQ(parser.deviceInfo->refLev.dil.db100, 400);
        }
    }
}

TEST_F(G3xRecords, TriggerSourceAndProfileCountEdges) {
    struct Row {
        std::uint16_t function, mode, source;
        std::int32_t expected, octSource;
    };
    const Row rows[] = {{1, 0, 0, 1, 0},   {1, 1, 1, 4, 0},   {1, 2, 1, -1, 0}, {2, 0, 7, -1, 0},
                        {3, 0, 22, -1, 0}, {3, 0, 23, 0, 22}, {1, 0, 30, -1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        SetUp();
        G3xMeasureSetup s;
        s.function = r.function;
        s.triggerMode = r.mode;
        s.triggerSource = r.source;
        s.profiles = 0;
        setup(s);
        EXPECT_EQ(parser.deviceInfo->triggerInfo.triggerSource, r.expected);
        EXPECT_EQ(parser.deviceInfo->triggerInfo.triggerOctSource, r.octSource);
        EXPECT_TRUE(channel().profilesInfo.empty());
        EXPECT_EQ(parser.histogramTable, UnitFileParser::HistogramTable(1));
    }
    SetUp();
    G3xMeasureSetup s;
    s.profiles = 100;
    setup(s);
    EXPECT_EQ(channel().profilesInfo.size(), 100u);
    s.profiles = 101;
    try {
        setup(s);
        ADD_FAILURE() << "no exception";
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.kind(), 0);
    }
}

TEST_F(G3xRecords, ProfileAndHistogramSetups) {
    G3xMeasureSetup s;
    s.profiles = 3;
    setup(s, {{4, 12, 3, -25}, {1, 2, 4, 99}, {2, 1, 7, 0}});
    const auto& pi = channel().profilesInfo;
    const std::vector<ProfileInfo> got(pi.begin(), pi.end());
    EXPECT_EQ(got[0].detector, 4);
    EXPECT_EQ(got[0].filter, FilterType(0, false, 12));
    EXPECT_EQ(got[0].buffer, 4u);
    EXPECT_EQ(got[1].buffer, 8u);
    EXPECT_EQ(got[2].buffer, 0u);  // code 7 leaves it
    EXPECT_EQ(channel().calibrationInfo.calibrationFactor.db100, -250);

    // Two nested records, the first of another id: no calibration factor, its id noted.
    RecordStreamWriter w;
    w.beginRecord(5).word(0x02FF).record(10, {1, 2, 3, 4, 5}).record(6, {1, 1, 1, 7, 0}).endRecord();
    feed(w);
    EXPECT_EQ(channel().calibrationInfo.calibrationFactor.db100, 0);
    EXPECT_TRUE(file.skippedRecordIds.count(10));

    // Mask 5, count 3: profiles 1 and 3.
    RecordStreamWriter h;
    h.beginRecord(9)
        .word(0x0503)
        .record(10, {20, 150, 5})
        .record(10, {30, static_cast<std::uint16_t>(-100), 10});
    for (int i = 0; i < 5; ++i)
        h.word(0);
    h.endRecord();
    feed(h);
    const auto& row = parser.histogramTable.at(0);
    EXPECT_EQ(row[0].nofClasses, 20);
    EXPECT_EQ(row[0].bottomClass.db100, 1500);
    EXPECT_EQ(row[0].classWidth.db100, 50);
    EXPECT_EQ(row[1].nofClasses, 0);
    EXPECT_EQ(row[2].nofClasses, 30);
    EXPECT_EQ(row[2].bottomClass.db100, -1000);

    // A count beyond the one-byte mask names no further profile: mask 1, count 40 reads profile 1.
    RecordStreamWriter wide;
    wide.beginRecord(9).word(0x0128).record(10, {25, 150, 5});
    for (int i = 0; i < 9; ++i)
        wide.word(0);
    wide.endRecord();
    feed(wide);
    EXPECT_EQ(parser.histogramTable.at(0)[0].nofClasses, 25);

    // A nested header claiming more than the container holds is refused, not read past it.
    RecordStreamWriter bad;
    bad.beginRecord(5).word(0x0100).word(static_cast<std::uint16_t>(6 | 40 << 8)).word(1).endRecord();
    EXPECT_THROW(feed(bad), InvalidFileFormatException);
}

TEST_F(G3xRecords, AnalysisSetupsTotalsFiltersAndEnvelope) {
    struct Band {
        std::uint8_t id;
        std::uint16_t exponent;
        double band;
    };
    channel().spectrumInfo.band = Frequency(123.0);
    for (const Band& b : {Band{17, 0, 123.0}, Band{17, 1, 20000.0}, Band{17, 3, 5000.0}, Band{21, 2, 9375.0},
                          Band{22, 1, 3125.0}}) {
        SCOPED_TRACE(b.exponent);
        feed(b.id, {0, 1, 400, 2, b.exponent, 2, 1, 0x5622, 0, 7, 0});
        const ChannelInfo& c = channel();
        const SpectrumInfo& s = b.id == 17   ? c.spectrumInfo
                                : b.id == 21 ? c.tonalityInfo.fullBandInfo
                                             : c.tonalityInfo.shortBandInfo;
        EXPECT_DOUBLE_EQ(s.band.f, b.band);
        EXPECT_EQ(s.window, 3);
        EXPECT_DOUBLE_EQ(s.samplingRate.f, 0x5622);
        EXPECT_EQ(parser.fftSetupWords[1], std::vector<std::uint16_t>{400});
        EXPECT_TRUE(c.fftInChannel);
    }

    feed(24, {1, 0, 5, 700, 4, 2, 6, 10, 9, 1, 0, 0});
    const auto& t = channel().totalValues;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].filter, G3xAccess::defaultTotal(1, channel(), parser.settings->unitInfo).filter);
    EXPECT_EQ(t[0].totalValue.db100, 7000);
    EXPECT_EQ(t[1].filter, FilterType(0, false, 0x4002));
    EXPECT_EQ(t[1].vibFilter, 1);
    EXPECT_EQ(t[1].calFactor.db10, 6);
    EXPECT_EQ(t[2].filter, FilterType(0, false, FilterType::noFilter));

    std::vector<std::uint16_t> filter(49, 0x8000);
    filter[0] = 2;
    RecordStreamWriter w2;
    w2.record(25, filter);
    filter[0] = 3;
    filter[1] = 'F' | 'L' << 8;
    filter[2] = 'T' | '1' << 8;
    filter[3] = 0;
    w2.record(25, filter);
    feed(w2);
    ASSERT_EQ(parser.deviceInfo->userFilters.size(), 1u);
    const UserFilterInfo& uf = parser.deviceInfo->userFilters.front();
    EXPECT_EQ(uf.filterType, FilterType(0, false, 0x4001));
    EXPECT_EQ(uf.filterName, L"FLT1");
    ASSERT_EQ(uf.filterCoefs.size(), 45u);
    EXPECT_EQ(uf.filterCoefs[44].db10, INT32_MIN);

    const std::pair<std::uint16_t, double> bands[] = {{0, 800}, {9, 6300}, {10, 8000}, {13, 16000}};
    for (const auto& [n, hz] : bands) {
        feed(34, {n});
        EXPECT_DOUBLE_EQ(channel().envelopingInfo.envFilterFreq, hz) << n;
    }

    RecordStreamWriter text;
    text.beginRecord(3).bytes(std::vector<std::uint8_t>{' ', 'A', 'B', ' ', ' ', 0, 0, 0}).endRecord();
    feed(text);
    EXPECT_EQ(parser.deviceInfo->userText, L"AB");
}

// ---- Main results ----------------------------------------------------------------------------------

TEST_F(G3xRecords, SoundLevelMeterResultsAndSharedTimes) {
    G3xMeasureSetup s;
    s.profiles = 3;
    s.setupFlags = 0x28;
    setup(s);
    RecordStreamWriter w;
    writeG3xMainResults(w, 0x05,
                        {mainWords(90, {800, 0, 700, 300, 600, 650, 660, 640, 620}),
                         mainWords(7, {810, 0, 710, undef, 610, 655, 665, 645, 625}, 1)});
    feed(w);
    const SLMResults& a = profile(0).slmResults;
    EXPECT_EQ(a.peak.db100, 8000);
    EXPECT_EQ(a.max.db100, 7000);
    EXPECT_EQ(a.min.db100, 3000);
    EXPECT_EQ(a.spl.db100, 6000);
    EXPECT_EQ(a.leq.db100, 6500);
    EXPECT_EQ(a.lden.db100, 6600);
    EXPECT_EQ(a.ltm3.db100, 6400);
    EXPECT_EQ(a.ltm5.db100, 6200);
    EXPECT_EQ(a.slmResultsMask & 0x1DF, 0x1DFu);
    EXPECT_EQ(a.ldenType, 5u);
    EXPECT_FALSE(a.underrange);
    EXPECT_EQ(a.getInfo()->resultType, ComplexResultType(74, 0));
    EXPECT_EQ(parser.parsedMeasureTime, 90u);
    const SLMResults& c = profile(2).slmResults;
    EXPECT_EQ(c.undefinedMask, SLMResults::minBit);
    EXPECT_EQ(c.min.db100, 10 * undef);
    EXPECT_TRUE(c.underrange);
    // The file's own results belong to no summary cycle: nothing is noted for them.
    EXPECT_TRUE(parser.undefinedResultTimes.empty());
    // Profile 2 has no record but gets the measurement time; no profile 2 record: no overload time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(profile(i).slmResults.measureTime.span, 90000) << i;
        EXPECT_EQ(profile(i).slmResults.overloadTime.span, 0) << i;
    }
    EXPECT_TRUE(profile(0).resultsMask.test(0));
    EXPECT_FALSE(profile(1).resultsMask.test(0));
    EXPECT_TRUE(channelResults().resultsMask.test(0));
    EXPECT_TRUE(parser.results->resultsMask.test(0));

    // Profile 2's record carries the overload time for every profile.
    RecordStreamWriter w2;
    writeG3xMainResults(w2, 0x03, {mainWords(90, {}), mainWords(12, {})});
    feed(w2);
    EXPECT_EQ(profile(2).slmResults.overloadTime.span, 12000);
}

TEST_F(G3xRecords, DoseAndVibrationResults) {
    G3xMeasureSetup s;
    s.function = 4;
    s.profiles = 2;
    setup(s);
    RecordStreamWriter w;
    writeG3xMainResults(w, 0x03,
                        {mainWords(60, {900, 0, 800, 400, 700, 750, 0, 740, 730, undef, 720}),
                         mainWords(1, {900, 0, 800, 400, 700, 750, 0, 740, 730, 710, undef})});
    feed(w);
    const DoseMeterResults& d = profile(0).doseMeterResults;
    EXPECT_EQ(d.getInfo()->resultType, ComplexResultType(76, 0));
    EXPECT_EQ(d.undefinedMask, 0x180u);
    EXPECT_EQ(d.tlav.db100, 7200);
    EXPECT_EQ(profile(1).doseMeterResults.undefinedMask, 0x100u);
    EXPECT_TRUE(parser.results->resultsMask.test(2));
    // Read again as a stored summary copy: an undefined LAV leaves the TLAV derived from it undefined.
    EXPECT_TRUE(parser.undefinedResultTimes.empty());
    parser.inSRBlock = true;
    feed(w);
    parser.inSRBlock = false;
    EXPECT_EQ(parser.undefinedResultTimes.at({0, 0, 19}).size(), 1u);
    EXPECT_EQ(parser.undefinedResultTimes.at({0, 0, 20}).size(), 1u);
    EXPECT_EQ(parser.undefinedResultTimes.at({0, 1, 20}).size(), 1u);

    SetUp();
    channel().mode = ChannelInfo::vibrationMode;
    s.function = 1;
    setup(s, {{4, 12, 1, 0}, {1, 5, 1, 0}});
    RecordStreamWriter v;
    writeG3xMainResults(
        v, 0x03,
        {mainWords(60, {1200, 1300, 1100, 0, 0, 900, 950}), mainWords(3, {1, 2, undef, 0, 0, 4, 5})});
    feed(v);
    const VLMResults& a = profile(0).vlmResults;
    EXPECT_EQ(a.getInfo()->resultType, ComplexResultType(75, 0));
    EXPECT_EQ(a.p_p.db100, 13000);
    EXPECT_EQ(a.rms.db100, 9000);
    EXPECT_EQ(a.vdv.db100, 9500);
    EXPECT_TRUE(a.isVDV);
    EXPECT_EQ(a.mtvv.db100, 11000);  // detector 4 on a vibration weighting: the max is the MTVV
    EXPECT_EQ(a.vlmResultsMask & 0x84u, 0x80u);
    const VLMResults& b = profile(1).vlmResults;
    EXPECT_FALSE(b.isVDV);
    EXPECT_EQ(b.vlmResultsMask & 0x84u, 0x04u);
    EXPECT_EQ(b.undefinedMask, 0x04u);
    EXPECT_TRUE(parser.results->resultsMask.test(1));
}

TEST_F(G3xRecords, ReplayedMainResultsSetNoBitsAndShareNoTimes) {
    G3xMeasureSetup s;
    s.profiles = 2;
    setup(s);
    parser.inSRBlock = true;
    RecordStreamWriter w;
    writeG3xMainResults(w, 0x01, {mainWords(90, {800})});
    feed(w);
    EXPECT_EQ(profile(0).slmResults.peak.db100, 8000);
    EXPECT_FALSE(profile(0).resultsMask.test(0));
    EXPECT_FALSE(parser.results->resultsMask.test(0));
    EXPECT_EQ(profile(1).slmResults.measureTime.span, 0);
}

// Default totals: the flat or code-2 total first, then a vibration channel's profile filters or the
// further sound totals, and no filter beyond the instrument's three.
TEST_F(G3xRecords, DefaultTotalsFollowTheChannelKind) {
    ChannelInfo sound(1);
    sound.mode = ChannelInfo::acousticMode;
    ChannelInfo vibration(1);
    vibration.mode = ChannelInfo::vibrationMode;
    for (std::int32_t code : {10, 11, 12}) {
        ProfileInfo p(1, static_cast<std::int32_t>(vibration.profilesInfo.size()) + 1);
        p.filter = FilterType(0, true, code);
        vibration.profilesInfo.push_back(p);
    }
    const UnitInfo& unit = parser.settings->unitInfo;
    struct Case {
        const ChannelInfo* channel;
        int index;
        FilterType filter;
    } const cases[] = {
        {&sound, -1, FilterType(0, false, 2)},
        {&sound, 0, FilterType(0, false, 2)},
        {&sound, 1, FilterType(0, false, 3)},
        {&sound, 2, FilterType(0, false, 1)},
        {&sound, 3, FilterType()},
        {&vibration, 0, FilterType(0, true, 0x4000)},
        {&vibration, 1, FilterType(0, true, 11)},
        {&vibration, 2, FilterType(0, true, 12)},
        {&vibration, 5, FilterType()},
    };
    for (const Case& c : cases) {
        const TotalInfo t = G3xAccess::defaultTotal(c.index, *c.channel, unit);
        EXPECT_EQ(t.filter, c.filter) << c.channel->mode << " " << c.index;
        EXPECT_EQ(t.totalValue.db100, 0);
    }
}

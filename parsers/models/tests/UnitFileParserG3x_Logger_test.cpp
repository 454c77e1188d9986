// The G3x logger: record layout and size, overload periods, and whole files with a logger body read
// through a test-only family over the G3x root parser into logger sequences.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/G3xRecordWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"
#include "platform/TempFolder.hpp"

using namespace vm::testkit;

namespace {

// A model that reads its files with the G3x root parser itself; registered by these tests only.
constexpr std::int32_t g3xTestCode = 9931;

void registerG3xTestFamily() {
    static std::once_flag once;
    std::call_once(once, [] {
        ParserRegistry& r = ParserRegistry::global();
        r.addModelRule({g3xTestCode, {}, L"TestG3x"});
        r.registerParser(L"TestG3x", 514,
                         [](SingleFile& f) { return std::make_unique<UnitFileParserG3x_ver514>(f); });
    });
}

struct Layout {
    std::uint16_t function = 3;  // 1/3 octave
    std::vector<G3xProfileSetup> profiles{{1, 1, 1, 0}, {1, 2, 2, 0}};
    std::uint16_t loggerMask = 1;
    std::array<std::uint16_t, 3> bands{2500, 3, 1};
    int headerWords = 11;
    G3xLoggerMeteo meteo;
    bool rpm = false;
};

// Bytes of one logger record of `layout`: the profile words, the flag word, one spectrum.
std::uint32_t recordBytes(const Layout& l) {
    return static_cast<std::uint32_t>(2 * l.profiles.size()) + (l.rpm ? 4u : 0u) +
           (l.loggerMask ? 2u + 2u * (l.bands[1] + l.bands[2]) : 0u);
}

// A logger file: header records from the parser's writers, setup, record 15 and its body, which
// runs to the end of the file.
std::vector<std::uint8_t> loggerFile(const Layout& l,
                                     const std::vector<std::vector<std::uint16_t>>& records) {
    SingleFile source;
    source.headerInfo.name = L"G3XLOG";
    source.headerInfo.fileType.type = FileInfo::FileType::Logger;
    source.headerInfo.date.SetPacked(RecordStreamWriter::packDate(2026, 12, 17), 3600);
    UnitInfo& u = source.settInfo.unitInfo;
    u.unitType = g3xTestCode;
    u.fileSystemVersion = Int100::fromRaw(514);
    source.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
    std::vector<std::uint8_t> head;
    UnitFileParserG3x_ver514 writer(source);
    writer.writeFileHeaderRecord(head);
    writer.writeUnitRecord(head);

    RecordStreamWriter w;
    w.bytes(head);
    G3xMeasureSetup s;
    s.function = l.function;
    s.profiles = static_cast<std::uint16_t>(l.profiles.size());
    s.loggerMask = l.loggerMask;
    s.rpm = l.rpm;
    writeG3xMeasureSetup(w, s);
    writeG3xProfiles(w, l.profiles);
    const std::uint32_t size = recordBytes(l);
    writeG3xLoggerHeader(w, 1000, l.bands, static_cast<std::uint32_t>(size * records.size()),
                         static_cast<std::uint32_t>(records.size()), l.headerWords, l.meteo);
    for (const auto& r : records) {
        EXPECT_EQ(2 * r.size(), size);
        w.words(r);
    }
    w.endMarker();
    return w.take();
}

const std::vector<std::uint8_t>& withG3xFamily(const std::vector<std::uint8_t>& bytes) {
    registerG3xTestFamily();
    return bytes;
}

// A parse with the G3x test family registered.
struct Parsed : model_tests::ParsedFile {
    explicit Parsed(const std::vector<std::uint8_t>& bytes, std::uint32_t flags = 0)
        : ParsedFile(withG3xFamily(bytes), flags, "g3x") {}
};

using model_tests::readAll;

std::vector<std::int32_t> raws(const std::vector<Db100>& v) {
    std::vector<std::int32_t> out;
    out.reserve(v.size());
    for (const Db100& d : v)
        out.push_back(d.db100);
    return out;
}

constexpr std::uint16_t undef = 0xD000;

// Record r: profile 1 level 60.0 + r dB, profile 2 `second(r)`, flag word, bands 40 + r, 41, 42 and a
// total 50 (tenths of a dB).
std::vector<std::uint16_t> record(int r, std::uint16_t second, bool overload = false) {
    return {g3xLevelWord(static_cast<std::int16_t>(600 + 10 * r), overload),
            second,
            0,
            static_cast<std::uint16_t>(400 + r),
            410,
            420,
            500};
}

}  // namespace

TEST(G3xLoggerLayout, RecordSizeFollowsTheSetup) {
    struct Row {
        std::uint32_t buffer;
        bool vector, rpm;
        std::int32_t loggerMask, function;
        std::uint32_t bytes;
    };
    // 2 x 2 + 2 + 4; then 2 + 2 + 2 x 2 x (20 + 2).
    for (const Row& r : {Row{0x05, true, true, 0, 1, 10}, Row{0x01, false, false, 0x09, 3, 92}}) {
        SingleFile f;
        UnitFileParserG3x_ver514 p(f);
        p.resetFileResults();
        ChannelInfo& c = p.measureInfo->channelsInfo.front();
        c.profilesInfo.push_back(ProfileInfo(1, 1));
        c.profilesInfo.back().buffer = r.buffer;
        c.spectrumInfo.loggerMask = r.loggerMask;
        p.measureInfo->deviceFunction = r.function;
        p.measureInfo->vectorInfo.vectorBuffer = r.vector;
        p.measureInfo->rpmInfo.rpmBuffer = r.rpm;
        for (auto& l : p.loggerBandWords)
            l.assign(1, 0);
        p.loggerBandWords[1].assign(1, 20);
        p.loggerBandWords[2].assign(1, 2);
        EXPECT_EQ(p.getLoggerRecordSize(), r.bytes);
        p.loggerBandWords[1].clear();
        if (r.loggerMask != 0) {
            try {
                p.getLoggerRecordSize();
                ADD_FAILURE() << "no exception";
            } catch (const InvalidFileFormatException& e) {
                EXPECT_EQ(e.kind(), 4);
            }
        }
    }
}

TEST(G3xLoggerLayout, OverloadedRecordsJoinIntoPeriods) {
    SingleFile f;
    UnitFileParserG3x_ver514 p(f);
    p.resetFileResults();
    ChannelInfo& c = p.measureInfo->channelsInfo.front();
    c.profilesInfo.push_back(ProfileInfo(1, 1));
    c.profilesInfo.back().buffer = 0x3;
    const std::uint8_t clean[] = {0x10, 0x04, 0x10, 0x04};
    const std::uint8_t second[] = {0x10, 0x04, 0x11, 0x04};  // the overload bit of the second value
    UnitFileParserG3x_ver514::OverloadMap map;
    p.collectLoggerRecordFlags(second, 4, 1, 1000, map);
    p.collectLoggerRecordFlags(second, 4, 1001, 2000, map);
    p.collectLoggerRecordFlags(clean, 4, 2001, 3000, map);
    p.collectLoggerRecordFlags(second, 4, 4001, 5000, map);
    EXPECT_EQ(map, (UnitFileParserG3x_ver514::OverloadMap{{0, {1, 2000, 4001, 5000}}}));
}

TEST(G3xLoggerFile, BodyBecomesProfileAndSpectrumSequences) {
    Layout l;
    // Profile 2's value is undefined in record 1: its sequence leaves that record out.
    Parsed p(loggerFile(l, {record(0, g3xLevelWord(300)), record(1, undef, true),
                            record(2, g3xLevelWord(320)), record(3, g3xLevelWord(330))}));
    EXPECT_FALSE(p.file.partlyRead);
    ASSERT_NE(p.file.timeAxes[0].axis, nullptr);
    EXPECT_EQ(p.file.timeAxes[0].axis->getRecsCount(), 4);
    EXPECT_EQ(p.file.settInfo.measureInfo.bufStep.span, 1000);

    ASSERT_EQ(p.profile(0).loggerSequences.size(), 1u);
    auto& first = p.profile(0).loggerSequences.front();
    EXPECT_EQ(first.getInfo()->resultType, ComplexResultType(1, 0));
    EXPECT_EQ(raws(readAll(first)), (std::vector<std::int32_t>{6000, 6100, 6200, 6300}));

    ASSERT_EQ(p.profile(1).loggerSequences.size(), 1u);
    auto& second = p.profile(1).loggerSequences.front();
    EXPECT_EQ(second.getInfo()->resultType, ComplexResultType(2, 0));
    EXPECT_EQ(second.getSeqCommon()->getRecsCount(), 3);
    EXPECT_EQ(raws(readAll(second)), (std::vector<std::int32_t>{3000, 3200, 3300}));
    EXPECT_EQ(second.getSeqCommon()->getRecordTime(1), p.file.timeAxes[0].axis->getRecordTime(2));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(p.profile(i).resultsMask.test(384));
    EXPECT_TRUE(p.file.results.resultsMask.test(384));

    ASSERT_EQ(p.channelResults().octave1_3Sequences.size(), 1u);
    auto& spectra = p.channelResults().octave1_3Sequences.front();
    EXPECT_EQ(spectra.getInfo()->resultType, ComplexResultType(1, 6));
    EXPECT_EQ(spectra.getInfo()->octFreqInfo.nofOctaves, 3);
    const auto values = readAll(spectra);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(raws(values[2].octaves), (std::vector<std::int32_t>{4020, 4100, 4200, 5000}));
    EXPECT_TRUE(p.channelResults().resultsMask.test(386));
    EXPECT_TRUE(p.file.results.resultsMask.test(386));
}

TEST(G3xLoggerFile, AValueUndefinedThroughoutMakesNoSequenceButKeepsItsPlace) {
    Layout l;
    Parsed p(loggerFile(l, {record(0, undef), record(1, undef)}));
    EXPECT_EQ(p.profile(0).loggerSequences.size(), 1u);
    EXPECT_TRUE(p.profile(1).loggerSequences.empty());
    EXPECT_FALSE(p.profile(1).resultsMask.test(384));
    ASSERT_EQ(p.channelResults().octave1_3Sequences.size(), 1u);
    const auto values = readAll(p.channelResults().octave1_3Sequences.front());
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].octaves.front().db100, 4010);
}

TEST(G3xLoggerFile, EmptyBodyMakesSequencesOnlyWhenAsked) {
    Layout l;
    for (const std::uint32_t flags : {0u, 0x400u}) {
        SCOPED_TRACE(flags);
        Parsed p(loggerFile(l, {}), flags);
        const std::size_t expected = flags ? 1 : 0;
        EXPECT_EQ(p.profile(0).loggerSequences.size(), expected);
        EXPECT_EQ(p.channelResults().octave1_3Sequences.size(), expected);
    }
}

TEST(G3xLoggerFile, HeaderLengthsAndMeteoFields) {
    struct Row {
        int words;
        std::uint16_t unitNumber;
        std::int32_t expectedUnit;
        bool meteoBit;
    };
    for (const Row& r : {Row{12, 7, 0, false}, Row{18, 7, 7, true}, Row{18, 0xFFFF, -1, false}}) {
        SCOPED_TRACE(r.words);
        Layout l;
        l.headerWords = r.words;
        l.meteo = {r.unitNumber, 0xFFFF, 310, 0xFFFFFFFF};
        Parsed p(loggerFile(l, {record(0, g3xLevelWord(300))}));
        const MeasureInfo& m = p.file.settInfo.measureInfo;
        EXPECT_EQ(m.meteoInfo.unitNumber, r.expectedUnit);
        EXPECT_EQ(m.hasFeature(MeasureInfo::meteoInfoBit), r.meteoBit);
        if (r.words == 18) {
            EXPECT_EQ(m.meteoInfo.unitType, -1);
            EXPECT_EQ(m.meteoInfo.softwareVersion.int100, 310);
            EXPECT_EQ(m.meteoInfo.intTime.span, 0);
        }
        EXPECT_EQ(p.profile(0).loggerSequences.size(), 1u);
    }
}

TEST(G3xLoggerFile, LoggedRpmLiesBetweenTheProfileValuesAndTheSpectra) {
    Layout l;
    l.rpm = true;
    std::vector<std::uint16_t> r = record(0, g3xLevelWord(300));
    r.insert(r.begin() + 2, {0x4000, 0x5700});  // m = 0x8000, e = 0: 60 / 32768 rpm
    Parsed p(loggerFile(l, {r}));
    ASSERT_EQ(p.file.results.rpmSequences.size(), 1u);
    const auto rpm = readAll(p.file.results.rpmSequences.front());
    ASSERT_EQ(rpm.size(), 1u);
    EXPECT_DOUBLE_EQ(rpm[0].value, 60.0 / 32768);
    EXPECT_TRUE(p.file.results.resultsMask.test(391));
    EXPECT_EQ(raws(readAll(p.profile(1).loggerSequences.front())), std::vector<std::int32_t>{3000});
    ASSERT_EQ(p.channelResults().octave1_3Sequences.size(), 1u);
    const auto spectra = readAll(p.channelResults().octave1_3Sequences.front());
    ASSERT_EQ(spectra.size(), 1u);
    EXPECT_EQ(raws(spectra[0].octaves), (std::vector<std::int32_t>{4000, 4100, 4200, 5000}));
}

// Third total filters that a reader found reach the logger spectra of their channel after the
// record loop.
TEST(G3xLoggerFile, TotalFiltersFoundWhileReadingReachTheSpectra) {
    Layout l;
    l.bands = {2500, 3, 3};
    std::vector<std::vector<std::uint16_t>> records;
    for (int r = 0; r < 2; ++r) {
        records.push_back(record(r, g3xLevelWord(300)));
        records.back().insert(records.back().end(), {510, 520});
    }
    const FilterType filter(2, true, 77);
    model_tests::ParsedFile p(withG3xFamily(loggerFile(l, records)), 0, "g3x", [&](UnitFileParser& parser) {
        parser.state.totalFilterAdjustments[1] = filter;
    });
    ASSERT_EQ(p.channelResults().octave1_3Sequences.size(), 1u);
    const auto& totals = p.channelResults().octave1_3Sequences.front().getInfo()->octFreqInfo.totalFilters;
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[2], filter);
    EXPECT_NE(totals[1], filter);
}

// 1/6- and 1/12-octave functions (15 and 16) log their spectra as such.
TEST(G3xLoggerFile, SixthAndTwelfthOctaveSpectraAreKept) {
    struct Case {
        std::uint16_t function;
        std::int32_t complexType;
        std::size_t bit;
        std::list<ChannelResults::OctaveSequence> ChannelResults::*list;
    };
    for (const Case& c : {Case{15, 28, 387, &ChannelResults::octave1_6Sequences},
                          Case{16, 33, 388, &ChannelResults::octave1_12Sequences}}) {
        SCOPED_TRACE(c.function);
        Layout l;
        l.function = c.function;
        Parsed p(loggerFile(l, {record(0, g3xLevelWord(300)), record(1, g3xLevelWord(310))}));
        auto& list = p.channelResults().*c.list;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list.front().getInfo()->resultType, ComplexResultType(1, c.complexType));
        EXPECT_EQ(raws(readAll(list.front())[1].octaves),
                  (std::vector<std::int32_t>{4010, 4100, 4200, 5000}));
        EXPECT_TRUE(p.channelResults().resultsMask.test(c.bit));
        EXPECT_TRUE(p.file.results.resultsMask.test(c.bit));
    }
}

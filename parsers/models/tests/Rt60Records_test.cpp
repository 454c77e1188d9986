#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/base/AppSettings.hpp"
#include "core/base/ParserException.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/RT60Info.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"
#include "parsers/models/UnitFileParserH51_ver101.hpp"
#include "parsers/models/UnitFileParser_SRRT60SeqConvFunc.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/G3xRecordWriter.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

using namespace vm::testkit;
using namespace model_tests;

namespace {

UnitInfo unitOf(const wchar_t* model, std::int32_t subType = 0) {
    UnitInfo u;
    u.unitType = instrument_models::code(model).value_or(-1);
    u.unitSubType = subType;
    return u;
}

// The payload of a band record as the writer lays it out.
std::vector<std::uint8_t> bandPayload(const G3xRt60BandHeader& h, const std::vector<G3xRt60Entry>& entries,
                                      std::uint8_t id = 27) {
    RecordStreamWriter w;
    writeG3xRt60Bands(w, id, h, entries);
    std::vector<std::uint8_t> bytes = w.take();
    return {bytes.begin() + 2, bytes.end()};  // behind the short header word
}

struct Decoded {
    bool done = false;
    std::optional<InvalidFileFormatException> error;
};

Decoded decode(const std::vector<std::uint8_t>& payload, const UnitInfo& unit, const RT60Info& settings,
               RT60Results& out, bool check, std::optional<int> avgType = std::nullopt) {
    MemoryStream in(payload);
    const auto words = static_cast<std::uint16_t>(payload.size() / 2);
    Decoded d;
    try {
        d.done = avgType ? readAvgRT60Bands(in, words, *avgType, unit, settings, out, check)
                         : readRT60Bands(in, words, unit, settings, out, check);
    } catch (const InvalidFileFormatException& e) {
        d.error = e;
    }
    return d;
}

const G3xRt60Entry kEntry{1, {0xFFFF, 0, 1200, 900}, {0, 3, 0, 0xFFFF}};

std::vector<G3xRt60Entry> entries(int n, const G3xRt60Entry& e = kEntry) {
    return std::vector<G3xRt60Entry>(static_cast<std::size_t>(n), e);
}

}  // namespace

TEST(Rt60Bands, TimesRatiosCountsAndBandLayout) {
    RT60Info thirds;  // spectrum 2: 1/3-octave bands
    RT60Info octaves;
    octaves.spectrum = 1;
    const G3xRt60BandHeader header{std::nullopt, 2000, 9, 2, 5, 7};

    RT60Results r;
    ASSERT_TRUE(decode(bandPayload(header, entries(5)), unitOf(L"H51"), thirds, r, true).done);
    EXPECT_EQ(r.oct1_3, 1);
    EXPECT_EQ(r.octFreqInfo.nofOctaves, 3);
    EXPECT_EQ(r.octFreqInfo.nofTotals, 2);
    ASSERT_EQ(r.rt60.size(), 5u);
    const RT60OctaveResult& e = r.rt60[4];
    EXPECT_TRUE(e.calculated);
    EXPECT_EQ(e.edt.span, -1);  // 0xFFFF: no value
    EXPECT_EQ(e.rt20.span, 0);
    EXPECT_EQ(e.rt30.span, 1200);
    EXPECT_EQ(e.rtUser.span, 900);
    EXPECT_EQ(e.corrRatioRT20, 3);
    EXPECT_EQ(e.corrRatioRTUser, -1);
    EXPECT_EQ(e.resultsMask, 15 + 1024 + 4096);

    // Averaged results carry decay counts in place of the ratios.
    RT60Results avg;
    const G3xRt60Entry counted{0, {100, 200, 300, 400}, {4, 5, 6, 7}};
    ASSERT_TRUE(
        decode(bandPayload(header, entries(5, counted), 28), unitOf(L"H51"), thirds, avg, true, 0).done);
    EXPECT_FALSE(avg.rt60[0].calculated);
    EXPECT_EQ(avg.rt60[0].nofEDT, 4);
    EXPECT_EQ(avg.rt60[0].nofRTUser, 7);
    EXPECT_EQ(avg.rt60[0].corrRatioRT20, 0);
    EXPECT_EQ(avg.rt60[0].resultsMask, 495);

    // The lowest band: `first` bands above 1 Hz (1/1) or 0.8 Hz (1/3), or above the record's reference
    // for the units that give one.
    struct Case {
        const char* what;
        UnitInfo unit;
        const RT60Info* settings;
        std::uint16_t reference;
        std::uint16_t first;
        std::int32_t lowest;  // hundredths of a Hz
    } const cases[] = {
        {"1/1 from 1 Hz", unitOf(L"H51"), &octaves, 2000, 5, 3150},
        {"1/3 from 0.8 Hz", unitOf(L"H51"), &thirds, 2000, 5, 250},
        {"1/3 from 0.8 Hz, band 20", unitOf(L"H51", 1), &thirds, 0, 20, 8000},
        {"H51 sub-type 3: the record's 20 Hz", unitOf(L"H51", 3), &thirds, 2000, 2, 3150},
        {"H53: the record's 16 Hz", unitOf(L"H53"), &octaves, 1600, 1, 3150},
        {"a reference outside the table", unitOf(L"H53"), &thirds, 2100, 0, 0},
    };
    for (const Case& c : cases) {
        RT60Results out;
        const G3xRt60BandHeader h{std::nullopt, c.reference, 0, 0, c.first, c.first};
        ASSERT_TRUE(decode(bandPayload(h, entries(1)), c.unit, *c.settings, out, true).done) << c.what;
        EXPECT_EQ(out.octFreqInfo.lowestFreq.int100, c.lowest) << c.what;
    }
}

TEST(Rt60Bands, TotalsFiltersAndMembersTheRecordDoesNotCarry) {
    SettingsInfo settings;
    settings.measureInfo.channelsInfo.push_back(ChannelInfo(1));
    const ChannelInfo* channel = &settings.measureInfo.channelsInfo.front();
    const auto payload = bandPayload({std::nullopt, 0, 0, 1, 3, 3}, entries(2));

    RT60Results withChannel(SeqInfo(1, ComplexResultType(63, 0), &settings, channel, nullptr, true));
    withChannel.rt60.resize(1);
    withChannel.rt60[0].corrCoefEDT = Int1000::fromRaw(900);
    ASSERT_TRUE(decode(payload, unitOf(L"H51"), RT60Info(), withChannel, true).done);
    EXPECT_EQ(withChannel.octFreqInfo.totalFilters.size(), 3u);
    EXPECT_EQ(withChannel.rt60[0].corrCoefEDT, Int1000::fromRaw(900));
    EXPECT_EQ(withChannel.rt60[0].rt30.span, 1200);

    // Unit-level averaged results take the first channel of their settings; the plain reader does not.
    const SeqInfo unitLevel(2, ComplexResultType(65, 0), &settings, nullptr, nullptr, true);
    RT60Results avg(unitLevel);
    RT60Results plain(unitLevel);
    ASSERT_TRUE(decode(payload, unitOf(L"H51"), RT60Info(), avg, true, 1).done);
    ASSERT_TRUE(decode(payload, unitOf(L"H51"), RT60Info(), plain, true).done);
    EXPECT_EQ(avg.octFreqInfo.totalFilters.size(), 3u);
    EXPECT_TRUE(plain.octFreqInfo.totalFilters.empty());
}

// Counts are checked against the payload before anything is sized by them; without check a short
// stored copy leaves the result as it was.
TEST(Rt60Bands, ShortOrInconsistentPayloads) {
    const std::vector<std::uint8_t> header4 = bytesOf({0, 0, 0, 5});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> payload;
        UnitInfo unit;
        int kind;
        int expected;
    } const cases[] = {
        {"shorter than the band header", header4, unitOf(L"H51"), 1, 5},
        {"channel word and a short header", bytesOf({0, 0, 0, 0, 5}), unitOf(L"G45"), 1, 6},
        {"entries past the payload", bandPayload({std::nullopt, 0, 0, 0, 5, 7}, entries(2)), unitOf(L"H51"),
         4, 5 + 27},
        {"totals past the payload", bandPayload({std::nullopt, 0, 0, 2, 5, 5}, entries(2)), unitOf(L"H51"), 4,
         5 + 27},
        {"last below first - 1", bandPayload({std::nullopt, 0, 0, 0, 5, 3}, {}), unitOf(L"H51"), 4, 5},
        {"counts near the word limit", bandPayload({std::nullopt, 0, 0, 0xFFFF, 0, 0xFFFF}, {}),
         unitOf(L"H51"), 4, 5 + 9 * (0x10000 + 0xFFFF)},
    };
    for (const Case& c : cases) {
        RT60Results out;
        out.rt60.resize(1);
        out.rt60[0].nofEDT = 8;
        const Decoded checked = decode(c.payload, c.unit, RT60Info(), out, true);
        ASSERT_TRUE(checked.error) << c.what;
        EXPECT_EQ(checked.error->kind(), c.kind) << c.what;
        EXPECT_EQ(checked.error->length(), static_cast<int>(c.payload.size() / 2)) << c.what;
        EXPECT_EQ(checked.error->expectedLength(), c.expected) << c.what;

        const Decoded unchecked = decode(c.payload, c.unit, RT60Info(), out, false, 0);
        EXPECT_FALSE(unchecked.error) << c.what;
        EXPECT_FALSE(unchecked.done) << c.what;
        ASSERT_EQ(out.rt60.size(), 1u) << c.what;
        EXPECT_EQ(out.rt60[0].nofEDT, 8) << c.what;
        EXPECT_EQ(out.octFreqInfo, OctaveFreqInfo()) << c.what;
    }
}

class Rt60Records : public ::testing::Test {
protected:
    void SetUp() override { parser.resetFileResults(); }

    ChannelResults& channelResults(int i = 0) {
        return *std::next(parser.results->channelResults.begin(), i);
    }
    // A second channel, and a unit that names channels in its RT60 records.
    void twoChannelG45() {
        parser.settings->unitInfo = unitOf(L"G45");
        parser.measureInfo->channelsInfo.push_back(ChannelInfo(2));
        parser.results->channelResults.emplace_back(parser.settings, 2);
    }
    void feed(const RecordStreamWriter& w) { feedRecords(parser, w); }

    SingleFile file;
    UnitFileParserG3x_ver514 parser{file};
};

TEST_F(Rt60Records, DispatchFillsTheChannelsResultsAndRefillsThem) {
    RecordStreamWriter w;
    G3xRt60Setup setup;
    setup.spectrum = 1;
    setup.bufferStepMs = 25;
    setup.responseTimeS = 3;
    setup.minTrigLevel = -40;
    setup.noiseMargin = -15;
    setup.averaging = 1;
    setup.measureNo = 4;
    writeG3xRt60Setup(w, setup);
    writeG3xRt60Bands(w, 27, {std::nullopt, 0, 0, 0, 5, 6}, entries(2));
    writeG3xRt60Bands(w, 28, {std::nullopt, 0, 0, 0, 5, 5}, {{1, {1, 2, 3, 4}, {9, 9, 9, 9}}});
    feed(w);

    const RT60Info& s = parser.measureInfo->rt60Info;
    EXPECT_EQ(s.spectrum, 1);
    EXPECT_EQ(s.bufferStep.span, 25);
    EXPECT_EQ(s.responseTime.span, 3000);
    EXPECT_EQ(s.minTrigLevel.db10, -40);
    EXPECT_EQ(s.noiseMargin.db100, -150);
    EXPECT_TRUE(s.averaging);
    EXPECT_EQ(s.measureNo, 4);
    EXPECT_EQ(s.featuresMask, 0u);  // G3x sets no feature

    ChannelResults& c = channelResults();
    ASSERT_EQ(c.rt60Results.size(), 1u);
    const RT60Results& r = c.rt60Results.front();
    EXPECT_EQ(r.getInfo()->seqType, 1);
    EXPECT_EQ(r.getInfo()->resultType, ComplexResultType(63, 0));
    EXPECT_TRUE(r.getInfo()->simpleResult);
    EXPECT_EQ(r.getInfo()->channelInfo, &parser.measureInfo->channelsInfo.front());
    EXPECT_EQ(r.octFreqInfo.base, parser.state.octBandBase);
    EXPECT_EQ(r.oct1_3, 0);
    EXPECT_EQ(r.rt60.size(), 2u);
    ASSERT_EQ(c.avgRT60Results.size(), 1u);
    EXPECT_EQ(c.avgRT60Results.front().getInfo()->resultType, ComplexResultType(64, 0));
    EXPECT_EQ(c.avgRT60Results.front().rt60[0].nofRT30, 9);
    for (const std::size_t bit : {128, 141, 142}) {
        EXPECT_TRUE(c.resultsMask.test(bit)) << bit;
        EXPECT_TRUE(parser.results->resultsMask.test(bit)) << bit;
    }
    EXPECT_FALSE(parser.results->resultsMask.test(129));
    EXPECT_TRUE(file.skippedRecordIds.empty());

    // A later record refills the same object.
    RecordStreamWriter again;
    writeG3xRt60Bands(again, 27, {std::nullopt, 0, 0, 0, 5, 5}, {{0, {7, 7, 7, 7}, {0, 0, 0, 0}}});
    feed(again);
    ASSERT_EQ(c.rt60Results.size(), 1u);
    ASSERT_EQ(c.rt60Results.front().rt60.size(), 1u);
    EXPECT_EQ(c.rt60Results.front().rt60[0].edt.span, 7);
}

TEST_F(Rt60Records, AveragedResultsByType) {
    const auto payload = bandPayload({std::nullopt, 0, 0, 0, 5, 5}, entries(1), 28);
    const auto words = static_cast<std::uint16_t>(payload.size() / 2);
    struct Case {
        int type;
        std::list<RT60Results>* list;
        ComplexResultType kind;
        std::int32_t seqType;
        std::size_t bit;
    } const cases[] = {
        {0, &channelResults().avgRT60Results, ComplexResultType(64, 0), 1, 142},
        {1, &parser.results->avgRT60ChanResults, ComplexResultType(65, 0), 2, 256},
        {2, &parser.results->avgRT60AvgChanResults, ComplexResultType(66, 0), 2, 257},
    };
    for (const Case& c : cases) {
        MemoryStream in(payload);
        RT60Results* r = parser.readAvgRt60Results(in, words, c.type);
        ASSERT_EQ(r, &c.list->back()) << c.type;
        EXPECT_EQ(c.list->size(), 1u);
        EXPECT_EQ(r->getInfo()->resultType, c.kind);
        EXPECT_EQ(r->getInfo()->seqType, c.seqType);
        EXPECT_EQ(r->getInfo()->channelInfo != nullptr, c.type == 0);
        EXPECT_TRUE(parser.results->resultsMask.test(c.bit));
        EXPECT_EQ(channelResults().resultsMask.test(c.bit), c.type == 0);
    }
    // Averaged results set no octave bit.
    EXPECT_FALSE(parser.results->resultsMask.test(128));
    EXPECT_FALSE(parser.results->resultsMask.test(129));

    // Any other type reads nothing.
    MemoryStream in(payload);
    EXPECT_EQ(parser.readAvgRt60Results(in, words, 3), nullptr);
    EXPECT_EQ(static_cast<std::int64_t>(in.tellg()), 0);

    // A file without channels: even the unit-level kinds need one.
    SingleFile empty;
    UnitFileParser bare(empty, nullptr);
    bare.results->channelResults.clear();
    MemoryStream in2(payload);
    try {
        bare.readAvgRt60Results(in2, words, 1);
        FAIL() << "no channel";
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.kind(), 0);
    }
    EXPECT_TRUE(bare.results->avgRT60ChanResults.empty());
}

TEST_F(Rt60Records, ChannelWordSelectsTheChannel) {
    twoChannelG45();
    RecordStreamWriter w;
    writeG3xRt60Bands(w, 27, {1, 0, 0, 0, 5, 5}, entries(1));
    writeG3xRt60Bands(w, 28, {0, 0, 0, 0, 5, 6}, entries(2));
    feed(w);
    // Unit-level averaged results carry no channel word.
    const auto unitLevel = bandPayload({std::nullopt, 0, 0, 0, 5, 5}, entries(1), 28);
    MemoryStream in(unitLevel);
    ASSERT_NE(parser.readAvgRt60Results(in, static_cast<std::uint16_t>(unitLevel.size() / 2), 1), nullptr);
    EXPECT_EQ(parser.results->avgRT60ChanResults.front().octFreqInfo.nofOctaves, 1);
    EXPECT_TRUE(channelResults(0).rt60Results.empty());
    ASSERT_EQ(channelResults(1).rt60Results.size(), 1u);
    const RT60Results& r = channelResults(1).rt60Results.front();
    EXPECT_EQ(r.getInfo()->channelInfo, &parser.measureInfo->channelsInfo.back());
    EXPECT_EQ(r.rt60.size(), 1u);
    EXPECT_EQ(r.rt60[0].rt30.span, 1200);
    EXPECT_TRUE(channelResults(1).resultsMask.test(141));
    EXPECT_FALSE(channelResults(0).resultsMask.test(141));
    ASSERT_EQ(channelResults(0).avgRT60Results.size(), 1u);
    EXPECT_EQ(channelResults(0).avgRT60Results.front().rt60.size(), 2u);
    EXPECT_TRUE(channelResults(1).avgRT60Results.empty());

    const std::pair<std::uint16_t, int> rows[] = {{2, 4}, {0xFFFF, 4}};
    for (const auto& [index, kind] : rows) {
        RecordStreamWriter bad;
        writeG3xRt60Bands(bad, 27, {index, 0, 0, 0, 5, 5}, entries(1));
        try {
            feed(bad);
            FAIL() << index;
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), kind) << index;
        }
    }
    EXPECT_EQ(channelResults(1).rt60Results.front().rt60.size(), 1u);
}

TEST_F(Rt60Records, SummaryCopiesOnlySetTheBandLayouts) {
    parser.inSRBlock = true;
    RecordStreamWriter w;
    writeG3xRt60Bands(w, 27, {std::nullopt, 0, 0, 1, 5, 7}, entries(4));
    writeG3xRt60Bands(w, 28, {std::nullopt, 0, 0, 0, 2, 2}, entries(1));
    feed(w);
    EXPECT_TRUE(channelResults().rt60Results.empty());
    EXPECT_TRUE(channelResults().avgRT60Results.empty());
    EXPECT_TRUE(parser.results->resultsMask.none());
    ASSERT_TRUE(parser.rt60BandLayout);
    EXPECT_EQ(parser.rt60BandLayout->octFreqInfo.nofOctaves, 3);
    EXPECT_EQ(parser.rt60BandLayout->octFreqInfo.nofTotals, 1);
    EXPECT_EQ(parser.rt60BandLayout->octFreqInfo.base, 2);
    EXPECT_EQ(parser.rt60BandLayout->resultsMask, 15 + 1024 + 4096);
    ASSERT_TRUE(parser.avgRt60BandLayout);
    EXPECT_EQ(parser.avgRt60BandLayout->resultsMask, 495);
}

TEST_F(Rt60Records, AFailedRecordKeepsTheEarlierResult) {
    RecordStreamWriter good;
    writeG3xRt60Bands(good, 27, {std::nullopt, 0, 0, 0, 5, 6}, entries(2));
    feed(good);
    RecordStreamWriter cut;
    writeG3xRt60Bands(cut, 27, {std::nullopt, 0, 0, 0, 5, 9}, entries(2));
    EXPECT_THROW(feed(cut), InvalidFileFormatException);
    RecordStreamWriter shortSetup;
    shortSetup.record(26, {2, 2, 2, 2, 2, 2, 2, 2, 2});
    try {
        feed(shortSetup);
        FAIL() << "short settings record";
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.kind(), 1);
        EXPECT_EQ(e.length(), 9);
        EXPECT_EQ(e.expectedLength(), 10);
    }
    ASSERT_EQ(channelResults().rt60Results.size(), 1u);
    EXPECT_EQ(channelResults().rt60Results.front().rt60.size(), 2u);
    EXPECT_EQ(channelResults().rt60Results.front().octFreqInfo.nofOctaves, 2);
}

TEST_F(Rt60Records, DecayTableGoesToTheParseLogOnly) {
    const G3xRt60BandHeader header{std::nullopt, 0, 0, 1, 5, 5};
    const std::vector<std::array<std::uint16_t, 7>> rows{{1, 2, 3, 4, 5, 4512, 2001},
                                                         {6, 7, 8, 9, 10, 100, 5}};
    RecordStreamWriter w;
    writeG3xRt60Debug(w, header, rows);
    const std::vector<std::uint8_t> payload(w.data().begin() + 2, w.data().end());

    // Without a log nothing is read.
    MemoryStream quiet(payload);
    parser.readRt60DebugInfo(quiet, static_cast<std::uint16_t>(payload.size() / 2));
    EXPECT_EQ(static_cast<std::int64_t>(quiet.tellg()), 0);

    LogLines log;
    parser.setLogger(&log, 0);
    const AppSettings saved = *appSettings();
    AppSettings comma = saved;
    comma.decimalPoint = L',';
    setAppSettings(comma);
    feed(w);
    setAppSettings(saved);
    ASSERT_EQ(log.lines.size(), 1u);
    // 1/3-octave bands from 0.8 Hz: band 5 is 2.5 Hz, the total gets band 6's 3.15 Hz.
    EXPECT_EQ(log.lines[0],
              L"Debug info\n"
              L"Freq [Hz]\ttop_index\tnoise_idx\tedt_idx\trt20_idx\trt30_idx\ttop_level\tnoise_level\n"
              L"2,50\t1\t2\t3\t4\t5\t45,12\t20,01\n"
              L"3,15\t6\t7\t8\t9\t10\t1,00\t0,05\n");
    EXPECT_TRUE(channelResults().rt60Results.empty());
    EXPECT_TRUE(file.skippedRecordIds.empty());
}

// Writer, H51 file and the whole parse: the RT60 records of the body reach the channel's results,
// G4x settings set their feature bit, and copies in the summary-results blocks add no results.
TEST(Rt60RoundTrip, H51FileBodyAndSummaryCopies) {
    RecordStreamWriter w;
    G3xRt60Setup setup;
    setup.spectrum = 2;
    writeG3xRt60Setup(w, setup);
    writeG3xRt60Bands(w, 27, {std::nullopt, 0, 0, 1, 10, 12}, entries(4));
    writeG3xRt60Bands(w, 28, {std::nullopt, 0, 0, 0, 10, 10}, {{1, {500, 510, 520, 530}, {3, 3, 2, 1}}});
    ParsedFile p(withRecords(h51SummaryFile(), w), 0, "rt60");
    ASSERT_FALSE(p.file.partlyRead);
    EXPECT_EQ(p.file.settInfo.measureInfo.rt60Info.featuresMask & 1u, 1u);
    ChannelResults& c = p.channelResults();
    ASSERT_EQ(c.rt60Results.size(), 1u);
    const RT60Results& r = c.rt60Results.front();
    EXPECT_EQ(r.oct1_3, 1);
    EXPECT_EQ(r.octFreqInfo.lowestFreq.int100, 800);  // band 10 above 0.8 Hz
    EXPECT_EQ(r.octFreqInfo.nofOctaves, 3);
    EXPECT_EQ(r.rt60.size(), 4u);
    ASSERT_EQ(c.avgRT60Results.size(), 1u);
    EXPECT_EQ(c.avgRT60Results.front().rt60[0].edt.span, 500);
    for (const std::size_t bit : {129, 141, 142})
        EXPECT_TRUE(p.file.results.resultsMask.test(bit)) << bit;

    H51FileOptions o;
    RecordStreamWriter copy;
    writeG3xRt60Bands(copy, 27, {std::nullopt, 0, 0, 0, 10, 10}, entries(1));
    o.summaryRecords = copy.take();
    ParsedFile logger(h51LoggerFile(o), 0, "rt60l");
    ASSERT_FALSE(logger.file.partlyRead);
    EXPECT_TRUE(logger.channelResults().rt60Results.empty());
    EXPECT_FALSE(logger.file.results.resultsMask.test(141));
}

// Stored copies decode into a fresh result with the sequence's layout, through the parser class's
// value readers and the settings the descriptor names; a short copy leaves the fresh result.
TEST(Rt60SummaryConverters, StoredCopiesDecodeWithTheSequencesSettings) {
    SettingsInfo settings;
    settings.unitInfo = unitOf(L"H51");
    settings.measureInfo.channelsInfo.push_back(ChannelInfo(1));
    RT60SeqInfo info(SeqInfo(1, ComplexResultType(63, 0), &settings,
                             &settings.measureInfo.channelsInfo.front(), nullptr, false));
    info.octFreqInfo.nofOctaves = 7;
    info.spectType = 0;

    const auto copy = bandPayload({std::nullopt, 0, 0, 0, 10, 11}, entries(2));
    // The copy lies 4 bytes into the stored record.
    std::vector<char> raw(4 + copy.size(), '\x7F');
    std::copy(copy.begin(), copy.end(), raw.begin() + 4);
    const auto size = static_cast<std::int32_t>(raw.size());

    struct Case {
        const char* what;
        std::int32_t recordBytes;
        const SettingsInfo* settings;
        std::size_t entries;
    } const cases[] = {
        {"whole copy", size, &settings, 2},
        {"copy cut short", size - 2, &settings, 0},
        {"no settings", size, nullptr, 0},
    };
    for (const Case& c : cases) {
        RT60SeqInfo seq = info;
        seq.settingsInfo = c.settings;
        const UnitFileParser_SRRT60SeqConvFunc<UnitFileParserH51_ver101> conv(4, c.recordBytes);
        RT60Results r;
        r.rt60.resize(5);
        bool status = true;
        conv.convert(raw.data(), seq, r, status, DateTimeSpan(), DateTimeSpan());
        EXPECT_FALSE(status) << c.what;
        EXPECT_EQ(r.getInfo()->resultType, ComplexResultType(63, 0)) << c.what;
        ASSERT_EQ(r.rt60.size(), c.entries) << c.what;
        if (c.entries == 0) {
            EXPECT_EQ(r.octFreqInfo.nofOctaves, 7) << c.what;
            EXPECT_EQ(r.oct1_3, 0) << c.what;
            continue;
        }
        EXPECT_EQ(r.oct1_3, 1) << c.what;  // from the settings' spectrum
        EXPECT_EQ(r.octFreqInfo.nofOctaves, 2) << c.what;
        EXPECT_EQ(r.octFreqInfo.totalFilters.size(), 3u) << c.what;
        EXPECT_EQ(r.rt60[1].corrRatioRTUser, -1) << c.what;
    }

    const auto avgCopy = bandPayload({std::nullopt, 0, 0, 0, 10, 10}, {{1, {5, 6, 7, 8}, {2, 3, 4, 5}}}, 28);
    const std::vector<char> avgRaw(avgCopy.begin(), avgCopy.end());
    const UnitFileParser_SRAvgRT60SeqConvFunc<UnitFileParserH51_ver101> avg(
        0, static_cast<std::int32_t>(avgRaw.size()));
    RT60Results r;
    bool status = true;
    avg.convert(avgRaw.data(), info, r, status, DateTimeSpan(), DateTimeSpan());
    ASSERT_EQ(r.rt60.size(), 1u);
    EXPECT_EQ(r.rt60[0].nofRTUser, 5);
    EXPECT_EQ(r.rt60[0].resultsMask, 495);
    EXPECT_EQ(avg.readEnd(info), static_cast<std::int64_t>(avgRaw.size()));
}

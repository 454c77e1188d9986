// The speech transmission index records of the H53 (99 setup, 97 measurement, 98 background noise):
// built by hand from their layouts, their edge cases as one table, and a kit file read back into the
// project tree.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserH53_ver105.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H53FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

struct Fed {
    Fed() {
        parser.resetFileResults();
        file.headerInfo.name = L"STIPA01";
    }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(parser, w); }
    stipa_ex::STIPAProjectResults& tree() { return parser.results->stipaExResults; }

    SingleFile file;
    UnitFileParserH53_ver105 parser{file};
};

// Record 99 with the texts as words (two characters each, NUL-padded) and the point number.
std::vector<std::uint16_t> setupRecord(std::vector<std::uint16_t> project, std::vector<std::uint16_t> area,
                                       std::uint16_t point, std::vector<std::uint16_t> source,
                                       std::optional<std::uint16_t> gain = std::nullopt) {
    std::vector<std::uint16_t> w = {4, 1, static_cast<std::uint16_t>(project.size())};
    w.insert(w.end(), project.begin(), project.end());
    w.push_back(static_cast<std::uint16_t>(area.size()));
    w.insert(w.end(), area.begin(), area.end());
    w.push_back(point);
    w.push_back(static_cast<std::uint16_t>(source.size()));
    w.insert(w.end(), source.begin(), source.end());
    if (gain)
        w.push_back(*gain);
    return w;
}

// Record 97 of `bands` bands (band i: 4000 + i, i, 500 + i, 2 i, 600 + i) and a flags word.
std::vector<std::uint16_t> measurementRecord(std::uint16_t sti, std::uint16_t bands, std::uint16_t flags) {
    std::vector<std::uint16_t> w = {sti, 6000, 6500, bands};
    for (std::uint16_t i = 0; i < bands; ++i)
        w.insert(w.end(), {static_cast<std::uint16_t>(4000 + i), i, static_cast<std::uint16_t>(500 + i),
                           static_cast<std::uint16_t>(2 * i), static_cast<std::uint16_t>(600 + i)});
    w.insert(w.end(), {flags, 0xABCD});
    return w;
}

constexpr std::uint16_t AB = 'A' | ('B' << 8);
constexpr std::uint16_t CD = 'C' | ('D' << 8);

}  // namespace

TEST(StipaRecords, SetupRecordNamesAndGain) {
    struct Row {
        const char* name;
        std::vector<std::uint16_t> words;
        std::wstring project, area, point, source;
        std::optional<std::int32_t> gain;
    };
    const Row rows[] = {
        {"texts trimmed of NULs",
         setupRecord({AB, 0}, {CD}, 7, {' ' | ('E' << 8)}),
         L"AB",
         L"CD",
         L"P7",
         L"E",
         {}},
        {"point 0xFFFF", setupRecord({}, {}, 0xFFFF, {}), L"", L"", L"P-1", L"", {}},
        {"empty texts, six words: no gain", setupRecord({}, {}, 12, {}), L"", L"", L"P12", L"", {}},
        {"the seventh word is the gain", setupRecord({}, {}, 0, {}, 0xFFFE), L"", L"", L"P0", L"", -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fed f;
        RecordStreamWriter w;
        w.record(99, row.words);
        f.feed(w);
        const StipaRecords& s = f.parser.stipa;
        EXPECT_EQ(s.stipaInfo.standard, 4);
        EXPECT_EQ(s.stipaInfo.averaging, 1);
        EXPECT_EQ(s.stipaProjectName, row.project);
        EXPECT_EQ(s.stipaAreaName, row.area);
        EXPECT_EQ(s.stipaPointName, row.point);
        EXPECT_EQ(s.stipaSourceName, row.source);
        EXPECT_EQ(s.stipaGain, row.gain);
    }
}

TEST(StipaRecords, ShortRecordsKeepWhatWasRead) {
    struct Row {
        std::uint8_t id;
        std::vector<std::uint16_t> words;
        int expected;
    };
    std::vector<std::uint16_t> fortyWords = measurementRecord(600, 7, 0);
    fortyWords.pop_back();
    const Row rows[] = {
        {99, {4, 1}, 3},
        {99, {4, 1, 3, AB, AB, AB}, 7},   // the project text's three words and the next count
        {99, {4, 1, 1, AB, 2, CD}, 8},    // the area's two words, the point, the source count
        {99, {4, 1, 1, AB, 0, 1, 2}, 9},  // the source's two words missing
        {97, {600, 6000, 6500}, 4},
        {97, fortyWords, 41},
        {98, {}, 1},
        {98, {3, 1, 2}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + " of " + std::to_string(row.words.size()));
        Fed f;
        RecordStreamWriter w;
        w.record(row.id, row.words);
        try {
            f.feed(w);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.expectedLength(), row.expected);
        }
        EXPECT_TRUE(f.tree().empty());
        if (row.id == 99) {
            // Words 0 and 1 are read once three words are there.
            EXPECT_EQ(f.parser.stipa.stipaInfo.standard, row.words.size() >= 3 ? 4 : -1);
        }
    }
}

// A file with records 99, 97 and 98: the tree down to the measurement, every value of the records.
TEST(StipaRecords, MeasurementFiledUnderTheCurrentNames) {
    Fed f;
    MeasureInfo& m = *f.parser.measureInfo;
    m.measureDateTime =
        DateTime(RecordStreamWriter::packDate(2025, 6, 1), RecordStreamWriter::packTime(10, 0, 0));
    m.measureDateTimeEx.fromDateTime(m.measureDateTime);
    m.measTime = DateTimeSpan(15000);
    RecordStreamWriter w;
    w.record(99, setupRecord({AB}, {CD}, 3, {AB, CD}, 5));
    w.record(97, measurementRecord(612, 7, 0x3));
    w.record(98, {3, 3000, 3010, 3020});
    f.feed(w);

    stipa_ex::STIPAProjectResults& tree = f.tree();
    EXPECT_EQ(tree.seqInfo.seqType, 2);
    EXPECT_EQ(tree.seqInfo.resultType, ComplexResultType(242, 0));
    EXPECT_TRUE(tree.seqInfo.simpleResult);
    ASSERT_EQ(tree.size(), 1u);
    const stipa_ex::STIPAProjectResult& project = tree.at(L"AB");
    EXPECT_EQ(project.info.standard, 4);
    EXPECT_EQ(project.info.averaging, 1);
    const stipa_ex::STIPAPointResult& point = project.areaResults.at(L"CD").at(L"ABCD").at(L"P3");
    ASSERT_EQ(point.size(), 1u);
    const stipa_ex::STIPAMeasResult& r = point.at(0);
    EXPECT_EQ(r.sti, Int100::fromRaw(612));
    EXPECT_EQ(r.laeq, Db100::fromRaw(6000));
    EXPECT_EQ(r.lceq, Db100::fromRaw(6500));
    EXPECT_EQ(r.flags, 0x06);
    EXPECT_EQ(r.gain, Db100::fromRaw(5));
    EXPECT_EQ(r.fileName, L"STIPA01");
    EXPECT_EQ(r.measTime, DateTimeSpan(15000));
    EXPECT_EQ(r.measDateTimeEx, m.measureDateTimeEx);
    EXPECT_EQ(r.octFreqInfo.lowestFreq, Int100::fromRaw(12500));
    EXPECT_EQ(r.octFreqInfo.nofOctaves, 7);
    EXPECT_EQ(r.octFreqInfo.nofTotals, 0);
    EXPECT_EQ(r.octFreqInfo.base, 10);
    ASSERT_EQ(r.freqRes.size(), 7u);
    EXPECT_EQ(r.freqRes[6].lzeq, Db100::fromRaw(4006));
    EXPECT_EQ(r.freqRes[6].err1, 6);
    EXPECT_EQ(r.freqRes[6].mf1, Int100::fromRaw(506));
    EXPECT_EQ(r.freqRes[6].err2, 12);
    EXPECT_EQ(r.freqRes[6].mf2, Int100::fromRaw(606));
    // The background noise of the point.
    EXPECT_EQ(point.noise.octaves,
              (std::vector<Db100>{Db100::fromRaw(3000), Db100::fromRaw(3010), Db100::fromRaw(3020)}));
    EXPECT_EQ(point.noise.getInfo()->resultType, ComplexResultType(6, 4, 0));
    EXPECT_EQ(point.noise.octFreqInfo.lowestFreq, Int100::fromRaw(12500));
    EXPECT_EQ(point.noise.octFreqInfo.base, 10);
    EXPECT_EQ(point.noise.spectInfo.filter, f.parser.measureInfo->channelsInfo.front().spectrumInfo.filter);
    EXPECT_TRUE(f.parser.results->resultsMask.test(Results::stipaExBit));
}

TEST(StipaRecords, OrderOfRecords) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::uint8_t, std::vector<std::uint16_t>>> records;
        // point key path -> measurement numbers there, and whether the point has noise
        std::vector<std::pair<std::wstring, std::vector<std::int32_t>>> points;
        bool noise;
    };
    const auto s1 = setupRecord({AB}, {}, 1, {});
    const auto s2 = setupRecord({AB}, {}, 2, {});
    const auto other = setupRecord({CD}, {}, 1, {});
    const auto m = measurementRecord(600, 2, 0);
    const std::vector<std::uint16_t> noise = {1, 3000};
    const Row rows[] = {
        {"a measurement before any setup: empty names", {{97, m}}, {{L"/", {0}}}, false},
        {"two measurements at one point keep both",
         {{99, s1}, {97, m}, {97, m}},
         {{L"AB/P1", {0, 1}}},
         false},
        {"two points", {{99, s1}, {97, m}, {99, s2}, {97, m}}, {{L"AB/P1", {0}}, {L"AB/P2", {0}}}, false},
        {"noise after the measurement", {{99, s1}, {97, m}, {98, noise}}, {{L"AB/P1", {0}}}, true},
        {"noise before the measurement", {{99, s1}, {98, noise}, {97, m}}, {{L"AB/P1", {0}}}, false},
        {"noise for another project",
         {{99, s1}, {97, m}, {99, other}, {98, noise}},
         {{L"AB/P1", {0}}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fed f;
        RecordStreamWriter w;
        for (const auto& [id, words] : row.records)
            w.record(id, words);
        f.feed(w);
        std::vector<std::pair<std::wstring, std::vector<std::int32_t>>> points;
        bool noisy = false;
        for (const auto& [projectName, project] : f.tree())
            for (const auto& [areaName, area] : project.areaResults)
                for (const auto& [sourceName, source] : area)
                    for (const auto& [pointName, point] : source) {
                        std::vector<std::int32_t> numbers;
                        for (const auto& [number, measurement] : point)
                            numbers.push_back(number);
                        points.emplace_back(std::wstring(projectName).append(L"/").append(pointName),
                                            numbers);
                        noisy = noisy || !point.noise.octaves.empty();
                    }
        EXPECT_EQ(points, row.points);
        EXPECT_EQ(noisy, row.noise);
    }
}

TEST(StipaRecords, BackgroundNoiseNeedsAChannel) {
    Fed f;
    f.parser.measureInfo->channelsInfo.clear();
    RecordStreamWriter w;
    w.record(98, {1, 3000});
    try {
        f.feed(w);
        ADD_FAILURE() << "a file without a channel was read";
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.kind(), 4);
    }
}

TEST(StipaRecords, KitFileReadBack) {
    H53FileOptions o;
    o.fileSystemVersion = 105;
    model_tests::ParsedFile p(h53SummaryFile(o));
    ASSERT_FALSE(p.file.partlyRead);
    const auto& tree = p.file.results.stipaExResults;
    const auto& project = tree.at(AnsiToWide(h53StipaProject));
    EXPECT_EQ(project.info.standard, h53StipaStandard);
    const auto& point = project.areaResults.at(AnsiToWide(h53StipaArea))
                            .at(AnsiToWide(h53StipaSource))
                            .at(L"P" + std::to_wstring(h53StipaPoint));
    const stipa_ex::STIPAMeasResult& r = point.at(0);
    EXPECT_EQ(r.sti, Int100::fromRaw(h53Sti));
    EXPECT_EQ(r.laeq, Db100::fromRaw(h53Laeq));
    EXPECT_EQ(r.lceq, Db100::fromRaw(h53Lceq));
    EXPECT_EQ(r.gain, Db100::fromRaw(h53StipaGain));
    EXPECT_EQ(r.flags, 0x06);
    ASSERT_EQ(r.freqRes.size(), h53StipaBands);
    for (int b = 0; b < h53StipaBands; ++b) {
        const auto& band = r.freqRes[static_cast<std::size_t>(b)];
        EXPECT_EQ(band.lzeq, Db100::fromRaw(h53StipaBandWord(b, 0)));
        EXPECT_EQ(band.err1, h53StipaBandWord(b, 1));
        EXPECT_EQ(band.mf1, Int100::fromRaw(h53StipaBandWord(b, 2)));
        EXPECT_EQ(band.err2, h53StipaBandWord(b, 3));
        EXPECT_EQ(band.mf2, Int100::fromRaw(h53StipaBandWord(b, 4)));
        EXPECT_EQ(point.noise.octaves.at(static_cast<std::size_t>(b)), Db100::fromRaw(h53NoiseWord(b)));
    }
    EXPECT_EQ(r.fileName, p.file.headerInfo.name);
}

#include "parsers/UnitFileParser.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/base/ParserException.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MarkerInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParserHelpers.hpp"
#include "platform/TempFolder.hpp"

namespace {

struct Lines : RecordLog {
    void logText(const std::wstring& text, std::int64_t position) override {
        lines.emplace_back(position, text);
    }
    std::vector<std::pair<std::int64_t, std::wstring>> lines;
};

HistogramInfo histogram(std::int32_t classes) {
    HistogramInfo h;
    h.nofClasses = classes;
    return h;
}

}  // namespace

TEST(UnitFileParser, BindsToItsFileAndLogsNothingWithoutALog) {
    SingleFile file;
    UnitFileParser p(file, nullptr);
    EXPECT_EQ(p.settings, &file.settInfo);
    EXPECT_EQ(p.measureInfo, &file.settInfo.measureInfo);
    EXPECT_EQ(p.results, &file.results);
    EXPECT_TRUE(p.logText(L"x", 0));
    EXPECT_TRUE(p.logMessage(5050, -1));
    EXPECT_NO_THROW(p.checkStage(0));

    Lines log;
    p.setLogger(&log, 2);
    p.logText(L"line", 12);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], std::make_pair(std::int64_t{12}, std::wstring(L"line")));
    EXPECT_EQ(p.state.logLevel, 2);
}

TEST(UnitFileParser, LoggerRecordTestComparesTheWholeId) {
    SingleFile file;
    UnitFileParser p(file, nullptr);
    EXPECT_TRUE(p.isLoggerRecord(4));
    EXPECT_FALSE(p.isLoggerRecord(0x0104));
    EXPECT_FALSE(p.isLoggerRecord(5));
}

TEST(UnitFileParser, StateExportAndImportAreInverse) {
    SingleFile file;
    UnitFileParser source(file, nullptr);
    source.reachedPos = 1234;
    source.state.fileName = L"/data/F1.trl";
    source.state.recordSize = 26;
    source.recordIndex.insert(7);
    source.recordIndex.insert(3);
    source.recordIndex.insert(7);
    source.histogramTable = {{histogram(1), histogram(2), histogram(3)},
                             {histogram(4), histogram(5), histogram(6)}};

    UnitFileParser::ParserState s;
    s.extra = std::make_shared<int>(5);
    source.exportState(s);
    EXPECT_NE(s.extra, nullptr);  // export leaves it alone

    UnitFileParser target(file, nullptr);
    target.histogramTable = {{histogram(9)}};
    target.importState(s);
    EXPECT_EQ(target.reachedPos, 1234);
    EXPECT_EQ(target.state.fileName, L"/data/F1.trl");
    EXPECT_EQ(target.state.recordSize, 26u);
    EXPECT_EQ(target.recordIndex.values(), (std::vector<std::int32_t>{7, 3}));
    ASSERT_EQ(target.histogramTable.size(), 2u);
    ASSERT_EQ(target.histogramTable[1].size(), 3u);
    EXPECT_EQ(target.histogramTable[1][2].nofClasses, 6);
}

TEST(UnitFileParser, ResetGivesTheFileFreshSettingsAndEmptyResults) {
    SingleFile file;
    file.skippedRecordIds = {9, 10};
    file.settInfo.unitInfo.unitNumber = 77;
    file.headerInfo.name = L"KEPT";
    file.results.channelResults.emplace_back(&file.settInfo, 1);
    file.results.resultsMask.set(5);
    UnitFileParser p(file, nullptr);
    p.resetFileResults();
    EXPECT_TRUE(file.skippedRecordIds.empty());
    EXPECT_EQ(file.settInfo.unitInfo.unitNumber, -1);
    EXPECT_TRUE(file.results.channelResults.empty());
    EXPECT_TRUE(file.results.resultsMask.none());
    EXPECT_EQ(file.headerInfo.name, L"KEPT");
}

TEST(UnitFileParser, IntegrationTimeIsTheMeasurementsPeriod) {
    SingleFile file;
    file.settInfo.measureInfo.intTimeInfo.intTime = DateTimeSpan(60000);
    UnitFileParser p(file, nullptr);
    EXPECT_EQ(p.getIntegrationTime().intTime.span, 60000);
    EXPECT_EQ(p.getIntegrationTime2().intTime.span, 60000);
}

TEST(UnitFileParser, PayloadReadsThrowAtTheEndOfTheStream) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5};
    std::vector<std::uint8_t> out;
    MemoryStream whole(bytes);
    UnitFileParser::readPayload(whole, 2, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_THROW(UnitFileParser::readPayload(whole, 1, out), std::ios_base::failure);

    MemoryStream skip(bytes);
    EXPECT_NO_THROW(UnitFileParser::skipPayload(skip, 2));
    EXPECT_THROW(UnitFileParser::skipPayload(skip, 1), std::ios_base::failure);
}

TEST(UnitFileParser, EventsThatSayNoCancel) {
    struct No : ParserEvents {
        bool stage(int) override { return false; }
    } no;
    SingleFile file;
    UnitFileParser p(file, &no);
    try {
        p.checkStage(1);
        FAIL();
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 5);
    }
}

TEST(UnitFileParser, FormatsBytes) {
    EXPECT_EQ(UnitFileParser::formatByte(0xAB, true), L"0xAB");
    EXPECT_EQ(UnitFileParser::formatByte(0xAB, false), L"171");
}

TEST(StartSync, MovesStartsJustBeforeAGridPointOnto) {
    struct Case {
        std::int64_t sync, intTime, msOfDay;
        std::optional<std::int64_t> moved;
    };
    const std::int64_t t101459 = std::int64_t{10 * 3600 + 14 * 60 + 59} * 1000;
    const Case cases[] = {
        {60000, 0, t101459, t101459 + 1000},       // 2 s grid rule: 59 s into the minute
        {60000, 0, t101459 + 2000, std::nullopt},  // 1 s after the grid point
        {1000, 0, 5700, 6000},                     // .700 goes forward
        {1000, 0, 5300, std::nullopt},             // .300 stays
        {60000, 1000, 59500, 60000},               // the integration period is the grid
        {60000, 7000, 59500, std::nullopt},        // neither divides the other
        {10000, 60000, 59000, std::nullopt},       // r is taken within the sync grid, below half a period
        {60000, 0, 86399000, 86400000},            // past midnight: the next day's start
        {60000, 0, 30000, std::nullopt},           // mid-way
    };
    for (const Case& c : cases)
        EXPECT_EQ(startSyncTimeOfDay(c.sync, c.intTime, c.msOfDay), c.moved) << c.sync << " " << c.msOfDay;
}

TEST(SingleFile, CopiesShareTimeAxesAndBindResultsToTheirOwnSettings) {
    SingleFile a;
    a.headerInfo.name = L"A";
    a.userSettingsMap[1] = UserSettingsInfo{};
    SingleFile b(a);
    EXPECT_EQ(b.headerInfo.name, L"A");
    EXPECT_TRUE(b.userSettingsMap.empty());
    EXPECT_EQ(a.timeAxes[0].axis, b.timeAxes[0].axis);
    EXPECT_EQ(a.timeAxes[2].access, b.timeAxes[2].access);
    EXPECT_EQ(b.results.getInfo()->settingsInfo, &b.settInfo);
    b.resetDataAccesses();
    EXPECT_NE(a.timeAxes[0].access, b.timeAxes[0].access);
    EXPECT_EQ(b.timeAxes[0].access->getRecordSize(), 1u);
}

TEST(SingleFile, ACopyMadeAfterAnEditCanRestoreTheSharedAxes) {
    SingleFile a;
    a.timeAxes[0].axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 10, 0, DateTimeSpan()));
    const SeqCommon asRead = *a.timeAxes[0].axis;
    ASSERT_TRUE(a.keepUneditedAxes());
    a.timeAxes[0].axis->reset();
    a.startOffset = DateTimeSpan(2000);

    SingleFile b(a);
    EXPECT_EQ(b.startOffset, DateTimeSpan(2000));
    ASSERT_TRUE(b.restoreUneditedAxes());
    EXPECT_EQ(*a.timeAxes[0].axis, asRead);
}

TEST(SingleFile, TheLastHolderRemovesTheTemporaryFolder) {
    const auto dir = vm::platform::privateTempDir() / "singlefile-temp";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "data.bin") << "x";
    {
        auto first = std::make_unique<SingleFile>();
        first->setTempFolder(dir.wstring());
        SingleFile copy(*first);
        first.reset();
        EXPECT_TRUE(std::filesystem::exists(dir / "data.bin"));  // the copy still reads it
        EXPECT_EQ(copy.tempFolder(), dir.wstring());
        SingleFile other;
        other = copy;
        copy = SingleFile();
        EXPECT_TRUE(std::filesystem::exists(dir));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(ParserHelpers, SmallOperations) {
    EXPECT_EQ(simpleTypeForChannelMode(true), 6);
    EXPECT_EQ(simpleTypeForChannelMode(false), 4);

    const std::uint8_t s16[] = {0xFE, 0xFF};
    const std::uint8_t s24[] = {0x01, 0x00, 0x80};
    const std::uint8_t s32[] = {0xFF, 0xFF, 0xFF, 0x7F};
    const std::uint8_t n32[] = {0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(readSample16(s16), -2);
    EXPECT_EQ(readSample24(s24), -8388607);
    EXPECT_EQ(readSample32(s32), 2147483647);
    EXPECT_EQ(readSample32(n32), std::numeric_limits<std::int32_t>::min());

    MarkerInfo rain(1, 18, {});
    MarkerInfo other(1, 17, {});
    EXPECT_TRUE(isRainMarker(rain));
    EXPECT_FALSE(isRainMarker(other));

    EXPECT_TRUE(isOctaveKindOf(ComplexResultType(6, 33, false), 6));
    EXPECT_FALSE(isOctaveKindOf(ComplexResultType(6, 33, false), 4));
    EXPECT_FALSE(isOctaveKindOf(ComplexResultType(6, 9, false), 6));

    SingleFile file;
    UnitFileParser p(file, nullptr);
    EXPECT_NE(p.createMeteoConvFunc(), nullptr);
}

TEST(UnitFileParser, HeaderReadsOfASummaryBlockCopyLogFilePositions) {
    const std::vector<std::uint8_t> bytes = {0x0A, 0x02, 0x00, 0x00};
    SingleFile file;
    UnitFileParser p(file, nullptr);
    Lines log;
    p.setLogger(&log, 1);
    p.inSRBlock = true;
    p.srPayloadPos = 1000;
    MemoryStream in(bytes);
    std::uint16_t id = 0, raw = 0, words = 0;
    ASSERT_TRUE(p.readRecordHeader(in, id, &raw, &words));
    EXPECT_EQ(id, 0x0A);
    EXPECT_EQ(words, 1);
    in.seekg(2, std::ios_base::cur);
    ASSERT_TRUE(p.readRecordHeader(in, id, nullptr, nullptr));
    EXPECT_EQ(id, 0xFF);
    ASSERT_EQ(log.lines.size(), 1u);  // the copy's end is no end of file
    EXPECT_EQ(log.lines[0],
              std::make_pair(std::int64_t{1000}, std::wstring(L"Found header (id = 0x0A, length = 2)")));

    // Outside a block the offset is not applied, also while the end of the stream is kept quiet.
    p.inSRBlock = false;
    p.quietEndOfFile = true;
    log.lines.clear();
    MemoryStream again(bytes);
    p.readRecordHeader(again, id, nullptr, nullptr);
    EXPECT_EQ(log.lines.at(0).first, 0);
}

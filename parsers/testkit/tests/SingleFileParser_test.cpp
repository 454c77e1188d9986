#include "parsers/SingleFileParser.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/base/PathText.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"
#include "parsers/testkit/TestModelParser.hpp"
#include "platform/TempFolder.hpp"

namespace {

using namespace vm::testkit;

// A test-model file: file header of `typeWord`, unit record, measurement record, two data records.
RecordStreamWriter kitFile(std::uint16_t typeWord = 0x0300) {
    FileHeader fh;
    fh.name = "L0001";
    fh.typeWord = typeWord;
    fh.date = RecordStreamWriter::packDate(2021, 1, 21);
    fh.time = RecordStreamWriter::packTime(13, 20, 0);
    RecordStreamWriter w;
    w.fileHeaderRecord(fh).unitRecord({1234, static_cast<std::uint16_t>(testModelCode), 100, 100, 0, 0});
    w.record(testMeasureRecordId, {RecordStreamWriter::packDate(2021, 1, 21),
                                   RecordStreamWriter::packTime(13, 20, 0), 1000, 0, 0, 0});
    w.record(testDataRecordId, {1, 2, 3}).record(testDataRecordId, {4});
    return w;
}

class SingleFileParserTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestModelFamily(); }

    std::wstring save(RecordStreamWriter& w, const ExtraDataBlock* block = nullptr) {
        w.endMarker();
        if (block)
            w.withExtraDataBlock(*block);
        const auto path = vm::platform::uniqueTempPath("sfp", ".trl");
        w.saveTo(path);
        paths.push_back(path);
        return PathToText(path);
    }
    std::wstring saveStored(RecordStreamWriter w = kitFile()) {
        const ExtraDataBlock block;
        return save(w, &block);
    }
    void TearDown() override {
        for (const auto& p : paths)
            std::filesystem::remove(p);
    }

    std::vector<std::filesystem::path> paths;
};

TEST_F(SingleFileParserTest, ParsesAStoredFileEndToEnd) {
    ExtraDataBlock block;
    block.mergedLogger = MergedLoggerRecord{{1, 0, 1}, 0, std::nullopt};
    RecordStreamWriter w = kitFile();
    const std::wstring path = save(w, &block);

    SingleFile file;
    file.mixed = true;  // left over from before: the parse starts afresh
    SingleFileParser parser(&file, nullptr);
    parser.parse(path, 0);
    EXPECT_EQ(parser.extraDataHeader.status, TRNExtraDataHeader::statusDone);
    EXPECT_EQ(parser.headerEndPosition, 44);
    EXPECT_EQ(parser.getEndPosition(), static_cast<std::int64_t>(std::filesystem::file_size(path)));
    EXPECT_FALSE(file.mixed);
    EXPECT_EQ(file.headerInfo.name, L"L0001");
    EXPECT_EQ(file.headerInfo.fileType.type, FileInfo::FileType::Logger);
    EXPECT_EQ(file.settInfo.unitInfo.unitType, testModelCode);
    // The block's serialized part is stepped over, not read into the file.
    EXPECT_EQ(file.extraDataInfo.presentMask, 0u);
}

TEST_F(SingleFileParserTest, Failures) {
    // A file that does not exist: code 1, and the target already reset.
    SingleFile file;
    file.audioSourcePath = L"old";
    SingleFileParser parser(&file, nullptr);
    try {
        parser.parse(PathToText(vm::platform::privateTempDir() / "missing.trl"), 0);
        ADD_FAILURE() << "no exception";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 1);
    }
    EXPECT_TRUE(file.audioSourcePath.empty());

    // A raw instrument file without the block: code 2 although its records are good.
    RecordStreamWriter raw = kitFile();
    const std::wstring rawPath = save(raw);
    try {
        parser.parse(rawPath, 0);
        ADD_FAILURE() << "no exception";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 2);
    }
    EXPECT_EQ(parser.extraDataHeader.status, TRNExtraDataHeader::statusBadHeader);
    // Not audio either: asking for audio first changes nothing.
    EXPECT_THROW(parser.parse(rawPath, SingleFileParser::tryAudio), ParserException);

    // A block cut short: a read error, code 2 as well.
    ExtraDataBlock tooLong;
    tooLong.statedBlockSize = 4000;
    RecordStreamWriter cut = kitFile();
    try {
        parser.parse(save(cut, &tooLong), 0);
        ADD_FAILURE() << "no exception";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 2);
    }
    EXPECT_EQ(parser.extraDataHeader.status, TRNExtraDataHeader::statusReadWriteFailure);

    // The refused model code: a format error, unless only the block is wanted.
    ExtraDataBlock refused;
    refused.modelCode = 85;
    RecordStreamWriter w = kitFile();
    const std::wstring refusedPath = save(w, &refused);
    EXPECT_THROW(parser.parse(refusedPath, 0), InvalidFileFormatException);
    EXPECT_NO_THROW(parser.parse(refusedPath, SingleFileParser::headerOnly));
    EXPECT_TRUE(parser.extraDataHeader.hasRejectedModelCode());
}

// An audio reader that takes every stream, naming the file after the path.
class AudioParser : public SingleFileParser {
public:
    using SingleFileParser::SingleFileParser;

protected:
    bool parseAudio(std::istream&, const std::wstring& path, SingleFile& out) override {
        out.audioSourcePath = path;
        return true;
    }
};

TEST_F(SingleFileParserTest, AudioIsTriedOnlyWhenAsked) {
    const std::wstring path = saveStored();
    SingleFile file;
    AudioParser parser(&file, nullptr);
    parser.parse(path, SingleFileParser::tryAudio);
    EXPECT_EQ(file.audioSourcePath, path);
    EXPECT_EQ(parser.headerEndPosition, 0);
    EXPECT_TRUE(file.headerInfo.name.empty());

    parser.parse(path, 0);
    EXPECT_TRUE(file.audioSourcePath.empty());
    EXPECT_EQ(file.headerInfo.name, L"L0001");
    EXPECT_EQ(parser.headerEndPosition, 32);
}

TEST_F(SingleFileParserTest, HeaderOnlyLeavesTheTargetEmpty) {
    const std::wstring path = saveStored();
    SingleFile file;
    SingleFileParser parser(&file, nullptr);
    parser.parse(path, SingleFileParser::headerOnly);
    EXPECT_EQ(parser.headerEndPosition, 32);
    EXPECT_EQ(parser.getEndPosition(), 0);
    EXPECT_TRUE(file.headerInfo.name.empty());
    EXPECT_EQ(file.settInfo.unitInfo.unitType, UnitInfo().unitType);

    // Not audio: the block is read from the start of the same stream.
    parser.parse(path, SingleFileParser::headerOnly | SingleFileParser::tryAudio);
    EXPECT_EQ(parser.headerEndPosition, 32);
}

TEST_F(SingleFileParserTest, TranslatesFlags) {
    struct Case {
        std::uint32_t in;
        std::uint32_t out;
    };
    const Case cases[] = {
        {0x0001, 0},      {0x0002, 0x0001}, {0x0004, 0x0002}, {0x0008, 0x0004}, {0x0010, 0x0008},
        {0x0018, 0x0004},  // 0x10 only without 0x08
        {0x0020, 0},      {0x0040, 0},      {0x0080, 0x0040}, {0x0100, 0x0080}, {0x0200, 0x0100},
        {0x0400, 0x0200}, {0x0800, 0x0400}, {0x1000, 0x4000}, {0x7E0, 0x03C0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleFileParser::translateFlags(c.in), c.out) << std::hex << c.in;
}

// Cancels at the first question.
class Cancelling : public ParserEvents {
public:
    bool stage(int) override { return false; }
    bool progressBytes(std::int64_t, std::int64_t) override { return false; }
    bool progressCount(std::int64_t, std::int64_t) override { return false; }
};

TEST_F(SingleFileParserTest, TheOwnerCancels) {
    const std::wstring path = saveStored();
    SingleFile file;
    Cancelling events;
    SingleFileParser parser(&file, &events);
    try {
        parser.parse(path, 0);
        ADD_FAILURE() << "no exception";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 5);
    }
}

TEST_F(SingleFileParserTest, Probes) {
    const std::wstring logger = saveStored(kitFile(0x0300));
    const std::wstring commented = saveStored(kitFile(0x0400));
    const std::wstring result = saveStored(kitFile(0x0100));
    const std::wstring missing = PathToText(vm::platform::privateTempDir() / "none.trl");

    DateTime date;
    ASSERT_TRUE(readFileDate(logger, date));
    DateTime expected;
    expected.SetDate(2021, 1, 21);
    expected.SetTime(13, 20, 0);
    EXPECT_EQ(date, expected);
    EXPECT_FALSE(readFileDate(missing, date));

    UnitInfo unit;
    DateTime start;
    ASSERT_TRUE(readUnitInfo(logger, unit, start));
    EXPECT_EQ(unit.unitType, testModelCode);

    std::int64_t end = -1;
    ASSERT_TRUE(readEndPosition(logger, end));
    EXPECT_GT(end, 32);
    EXPECT_FALSE(readEndPosition(missing, end));

    EXPECT_TRUE(isLoggerFile(logger));
    EXPECT_FALSE(isLoggerFile(result));
    EXPECT_TRUE(isCommentedLoggerFile(commented));
    EXPECT_FALSE(isCommentedLoggerFile(logger));
    EXPECT_TRUE(isResultFile(result));
    EXPECT_FALSE(isResultFile(logger));
    EXPECT_TRUE(canParse(logger));
    EXPECT_FALSE(canParse(missing));
    EXPECT_FALSE(isLoggerFile(missing));
}

}  // namespace

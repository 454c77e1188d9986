#include "parsers/MultiFile.hpp"
#include "core/testsupport/FileBytes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/base/PathText.hpp"
#include "parsers/SingleFileSequence.hpp"
#include "parsers/TimeCorrection.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/testkit/TestModelFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

using namespace vm::testkit;

// ---- time correction over a group whose last file covers [1, 60001)

struct CorrectionCase {
    std::int64_t gapMs;  // the new file's own start minus the end of the previous file
    bool corrected;
    std::int64_t startMs;
    std::int64_t toleranceMs;
};

TEST(ContinuousTimeCorrectionTest, ClosesOverlapsAndSmallGapsOnly) {
    const CorrectionCase cases[] = {
        {1500, true, 60001, 3500},    // small gap: closed, tolerance grows
        {2500, false, 62501, 2000},   // too large: kept
        {-10000, true, 60001, 2000},  // overlap: closed, tolerance unchanged
        {0, false, 60001, 2000},      // exactly following: not a correction, tolerance resets
        {2000, true, 60001, 4000},    // at the tolerance: closed
    };
    SeqCommon axis;
    axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(60000), 0, 1, 0, DateTimeSpan()));
    for (const CorrectionCase& c : cases) {
        SCOPED_TRACE(c.gapMs);
        ContinuousTimeCorrection tc;
        tc.measureOffsets(DateTimeSpan(60001 + c.gapMs), axis);
        EXPECT_EQ(tc.isContinuous(), c.corrected);
        EXPECT_EQ(tc.offset(), DateTimeSpan(c.startMs));
        tc.update();
        EXPECT_EQ(tc.tolerance, DateTimeSpan(c.toleranceMs));
    }
}

TEST(ContinuousTimeCorrectionTest, DriftAccumulatesOverASeries) {
    // Three 60 s files, the second 500 ms and the third 1800 ms after the end of the one before.
    ContinuousTimeCorrection tc;
    SeqCommon axis;
    std::int64_t own = 1;
    const std::int64_t gaps[] = {0, 500, 1800};
    const std::int64_t starts[] = {1, 60001, 120001};
    const std::int64_t tolerances[] = {2000, 2500, 4800};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            own += 60000 + gaps[i];  // by the files' own clocks
        tc.measureOffsets(DateTimeSpan(own), axis);
        EXPECT_EQ(tc.offset(), DateTimeSpan(starts[i])) << i;
        axis.addPeriod(SeqPeriod(tc.offset(), DateTimeSpan(60000), i, 1, 0, DateTimeSpan()));
        tc.update();
        EXPECT_EQ(tc.tolerance, DateTimeSpan(tolerances[i])) << i;
    }
    EXPECT_TRUE(axis.isContinuous());
}

// ---- multi-file measurement over kit-written files

struct KitFile {
    std::uint16_t unitNumber;
    std::uint16_t startTime;  // two-second units since midnight
    std::uint32_t intTimeMs;
};

class MultiFileTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestModelFamily(); }
    void TearDown() override { std::filesystem::remove(path); }

    // Writes the files one after another into one stream and parses each back at its position.
    void writeAll(const std::vector<KitFile>& specs) {
        std::vector<std::uint8_t> all;
        for (const KitFile& k : specs) {
            TestModelOptions o;
            o.unitNumber = k.unitNumber;
            o.startTime = k.startTime;
            o.intTimeMs = k.intTimeMs;
            positions.push_back(static_cast<std::int64_t>(all.size()));
            const std::vector<std::uint8_t> bytes = sampleTestModelFile(o);
            lengths.push_back(static_cast<std::int64_t>(bytes.size()));
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        path = vm::platform::uniqueTempPath("mf", ".trl");
        vm::testsupport::writeFile(path, all);
        for (std::int64_t pos : positions) {
            std::ifstream in(path, std::ios::binary);
            in.seekg(pos);
            files.emplace_back();
            UnitFileParser parser(files.back(), nullptr);
            UnitFileParser::ParserState state;
            parser.parse(in, PathToText(path), 0, &state);
        }
    }
    MultiFile::GroupList::iterator add(MultiFile& mf, std::size_t i) {
        std::int64_t pos = positions[i], len = lengths[i];
        mf.registerFile(files[i], pos, len);
        return mf.appendFile(files[i], pos, len);
    }

    std::filesystem::path path;
    std::vector<std::int64_t> positions, lengths;
    std::vector<SingleFile> files;
};

constexpr std::uint16_t t0 = 0x5DC0;  // 13:20:00

TEST_F(MultiFileTest, GroupsFilesBySettingsAndPlacesThemOnTheTimeAxis) {
    // 0: 61 s; 1: starts 1 s after 0 ends (closed); 2: other unit (new group); 3: 5 s gap (kept);
    // 4: same start as 3, which lasts no time (skipped: a corrected start not after the last start);
    // 5: other unit again (joins group 1).
    writeAll({{1, t0, 61000},
              {1, t0 + 31, 60000},
              {2, t0, 1000},
              {1, t0 + 63, 0},
              {1, t0 + 63, 60000},
              {2, t0 + 5, 1000}});
    MultiFile mf;
    EXPECT_FALSE(mf.isMultiFile());
    const auto g0 = add(mf, 0);
    EXPECT_FALSE(mf.isMultiFile());
    EXPECT_EQ(add(mf, 1), g0);
    EXPECT_TRUE(mf.isMultiFile());
    const auto g1 = add(mf, 2);
    EXPECT_NE(g1, g0);
    EXPECT_EQ(add(mf, 3), g0);
    EXPECT_EQ(add(mf, 4), g0);
    EXPECT_EQ(add(mf, 5), g1);

    EXPECT_EQ(g0->number, 0);
    EXPECT_EQ(g1->number, 1);
    EXPECT_EQ(mf.findGroup(1), g1);
    EXPECT_EQ(mf.findGroup(7), mf.getGroups().end());
    // A document's current file is a group's reference file.
    EXPECT_EQ(mf.findCurrentFile(1), &g1->firstFile);
    EXPECT_EQ(mf.findCurrentFile(7), nullptr);
    EXPECT_EQ(&mf.getFirstFile(), &g0->firstFile);
    EXPECT_EQ(mf.getFirstFile().settInfo.unitInfo.unitNumber, 1);
    EXPECT_EQ(g0->fileList.size(), 4u);
    EXPECT_EQ(g0->fileList.back().number, 3);

    // Starts: 1; 61001 (moved back 1 s); 126001 (own clock; gap too large). The skipped file adds none.
    const auto& periods = g0->seqAxis->getPeriods();
    ASSERT_EQ(periods.size(), 3u);
    const std::int64_t starts[] = {1, 61001, 126001};
    const std::int64_t offsets[] = {positions[0], positions[1], positions[3]};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(periods[i].getStartTime(), DateTimeSpan(starts[i])) << i;
        EXPECT_EQ(periods[i].startOfs, offsets[i]) << i;
    }
    EXPECT_EQ(g0->fileAxis.getRecsCount(), 3);
    EXPECT_EQ(g0->continuousCorrection.tolerance, DateTimeSpan(2000));

    // A record reads back as the whole file it came from.
    ASSERT_TRUE(mf.getDataAccess().open(PathToText(path)));
    SingleFile record;
    DateTimeSpan time, step;
    unsigned char status = 0;
    ASSERT_TRUE(g0->getRecord(1, record, time, status, step));
    EXPECT_EQ(record.settInfo.measureInfo.measureDateTime, files[1].settInfo.measureInfo.measureDateTime);
    EXPECT_EQ(g0->setReadBlockCount(50), 1);
    EXPECT_EQ(g0->getReadBlockCount(), 1);

    const std::filesystem::path data = PathFromText(g0->recordFilePath);
    EXPECT_TRUE(std::filesystem::exists(data));
    mf.clear();
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_TRUE(mf.getGroups().empty());
}

// Fails the summary write after the first value, so that a half record reaches the file.
class FailingBinFile : public SeqBinFile {
public:
    bool write(const double& value, bool flag) override {
        return calls++ == 0 && SeqBinFile::write(value, flag);
    }
    int calls = 0;
};

// Throws on the first measurement: the file cannot be placed.
class ThrowingCorrection : public ContinuousTimeCorrection {
public:
    void measure(const SingleFile&, const SingleFile&, const SeqCommon&) override {
        throw TempDataException(5);
    }
};

TEST_F(MultiFileTest, AFailedAddLeavesTheMeasurementAsItWas) {
    writeAll({{1, t0, 1000}, {1, t0 + 1, 1000}, {2, t0, 1000}});
    MultiFile mf;
    const auto g0 = add(mf, 0);
    const std::wstring dataPath = g0->recordFilePath;
    const auto sizeBefore = std::filesystem::file_size(PathFromText(dataPath));
    const SeqCommon axisBefore = *g0->seqAxis;

    // A write failure in an existing group: no record, no period, data file cut back.
    g0->recordFile->close();
    auto failing = std::make_unique<FailingBinFile>();
    ASSERT_TRUE(failing->open(dataPath, true));
    g0->recordFile = std::move(failing);
    EXPECT_THROW(add(mf, 1), TempDataException);
    EXPECT_EQ(g0->fileList.size(), 1u);  // registered, but without data: the entry goes again
    EXPECT_EQ(*g0->seqAxis, axisBefore);
    EXPECT_EQ(g0->fileAxis.getRecsCount(), 1);
    EXPECT_EQ(std::filesystem::file_size(PathFromText(dataPath)), sizeBefore);
    EXPECT_EQ(g0->getFirstFile().settInfo.measureInfo.measureDateTime,
              files[0].settInfo.measureInfo.measureDateTime);

    // A failure in a group made by the same call: the group goes again.
    ThrowingCorrection throwing;
    mf.setTimeCorrection(&throwing);
    EXPECT_THROW(add(mf, 2), TempDataException);
    EXPECT_EQ(mf.getGroups().size(), 1u);
    mf.setTimeCorrection(nullptr);
    EXPECT_EQ(add(mf, 2)->number, 1);
}

TEST(SingleFileSequenceTest, ContinuingAnEmptyGroupIsRefused) {
    SingleFileSequenceDataAccess access;
    SingleFileSequence g(&access, 0, SettingsInfo(), nullptr,
                         std::make_shared<MultiFile_MultiFileSeqConvFunc>(&access.current()));
    EXPECT_THROW(g.appendFile(SingleFile(), 0, true), InvalidFileFormatException);
    EXPECT_TRUE(g.recordFilePath.empty());

    const SingleFileSequence copy(g);
    EXPECT_EQ(copy.seqAxis, g.seqAxis);
    EXPECT_EQ(copy.getSeqCommon(), g.seqAxis.get());
    EXPECT_EQ(copy.number, 0);
}

TEST(SingleFileSequenceTest, SummaryRecordNotesUndefinedValuesByPosition) {
    SingleFileSequenceDataAccess access;
    SingleFileSequence g(&access, 0, SettingsInfo(), nullptr,
                         std::make_shared<MultiFile_MultiFileSeqConvFunc>(&access.current()));
    const auto path = vm::platform::uniqueTempPath("seq", ".dat");
    g.recordFilePath = PathToText(path);
    ASSERT_TRUE(g.recordFile->open(g.recordFilePath, false));

    SingleFile file;
    ProfileResults& p = file.results.channelResults.emplace_back(1).profileResults.emplace_back(1, 1);
    p.resultsMask.set(ProfileResults::slmBit);
    p.slmResults.slmResultsMask = 0x5;  // two values; the second undefined
    p.slmResults.undefinedMask = 0x4;
    ASSERT_TRUE(g.writeFileRecord(file, 0));
    const std::int64_t valuesStart = g.recordFile->position() - std::int64_t{2} * g.recordFile->valueSize();
    ASSERT_TRUE(g.writeFileRecord(file, 1));
    const std::int64_t step =
        g.recordFile->position() - valuesStart - std::int64_t{2} * g.recordFile->valueSize();

    ASSERT_EQ(g.undefinedValues.size(), 2u);
    const std::int32_t first = static_cast<std::int32_t>(valuesStart + g.recordFile->valueSize());
    EXPECT_EQ(g.undefinedValues.at(first), std::vector<std::int64_t>{0});
    EXPECT_EQ(g.undefinedValues.at(static_cast<std::int32_t>(first + step)), std::vector<std::int64_t>{1});
    g.closeRecordFile();
    g.deleteRecordFile();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SingleFileSequenceTest, BlockTotalKeepsCommonNameAndTime) {
    SingleFile a, b;
    a.headerInfo.name = b.headerInfo.name = L"L001";
    a.settInfo.measureInfo.intTimeInfo.intTime = b.settInfo.measureInfo.intTimeInfo.intTime =
        DateTimeSpan(60000);
    SingleFileBlockFunc f;
    f(a, DateTimeSpan(60000), 0);
    f(b, DateTimeSpan(120000), 0);
    SingleFile total = f.result();
    EXPECT_EQ(total.headerInfo.name, L"L001");
    EXPECT_EQ(singleFileMeasureTime(total), DateTimeSpan(60000));
    EXPECT_FALSE(total.mixed);

    b.settInfo.measureInfo.intTimeInfo.intTime = DateTimeSpan(30000);
    f.reset();
    f(a, DateTimeSpan(60000), 0);
    f(b, DateTimeSpan(90000), 0);
    total = f.result();
    EXPECT_EQ(singleFileMeasureTime(total), DateTimeSpan(0));
    EXPECT_TRUE(total.mixed);
}

}  // namespace

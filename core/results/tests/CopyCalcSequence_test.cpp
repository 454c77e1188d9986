#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/results/CopyCalcSequence.hpp"
#include "core/results/MiniSequence.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/FileSizeLimit.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "platform/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using vm::testsupport::namesIn;
using vm::testsupport::readAllAs;
using vm::testsupport::writeFile;

// Record bytes written by hand, little-endian.
struct Bytes {
    std::vector<char> data;
    Bytes& w32(std::int32_t v) { return put(&v, 4); }
    Bytes& w64(std::int64_t v) { return put(&v, 8); }
    Bytes& d(double v) { return put(&v, 8); }
    Bytes& put(const void* p, std::size_t n) {
        const char* c = static_cast<const char*>(p);
        data.insert(data.end(), c, c + n);
        return *this;
    }
};

// Two runs with a break between them, so that a copied axis must keep every period.
SeqCommon twoRunAxis(std::int64_t records, std::int64_t recSize) {
    SeqCommon axis;
    const std::int64_t first = records / 2;
    axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, first, 0, DateTimeSpan(5000)));
    axis.addPeriod(SeqPeriod(DateTimeSpan(1 + first * 1000 + 5000), DateTimeSpan(1000), first,
                             records - first, first * recSize, DateTimeSpan(0)));
    return axis;
}

class CopyCalcSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(sourceFolder);
        fs::create_directories(dataFolder);
    }

    // A calculated sequence over a record file holding `bytes`, records of recSize bytes.
    template <class R, class I>
    std::unique_ptr<CalcSequence<R, I>> source(const I& info, const std::vector<char>& bytes,
                                               std::int32_t recSize, std::int64_t records,
                                               const FuncParams& params = FuncParams()) {
        const fs::path path = sourceFolder / ("src" + std::to_string(++sources));
        writeFile(path, bytes);
        auto seq = std::make_unique<CalcSequence<R, I>>(
            std::make_shared<SeqCommon>(twoRunAxis(records, recSize)), info,
            std::make_shared<typename CalcSeqStorage<R, I>::ConvFunc>(0),
            std::make_shared<SequenceDataAccess>(0), params);
        EXPECT_TRUE(seq->openSeqFile(PathToText(path), recSize, false));
        return seq;
    }

    // Copies the source into the data folder and answers the new file's bytes.
    template <class R, class I>
    std::vector<char> copyBytes(CalcSequence<R, I>& src) {
        std::list<CalcSequence<R, I>> list;
        std::shared_ptr<CalcSequence<R, I>> out;
        EXPECT_TRUE(copyCalcSequence(src, list, out, PathToText(dataFolder)));
        if (!out || out->getSeqFile().empty())
            return {};
        EXPECT_EQ(PathFromText(out->getSeqFile()).parent_path(), dataFolder);
        EXPECT_EQ(out->getRecSize(), src.getRecSize());
        EXPECT_TRUE(*out->getSeqCommon() == *src.getSeqCommon());
        return readAllAs<std::vector<char>>(PathFromText(out->getSeqFile()));
    }

    vm::testsupport::ScratchFolder scratch{"copy-"};
    const fs::path& folder = scratch.path();
    const fs::path sourceFolder = folder / "source";
    const fs::path dataFolder = folder / "data";
    int sources = 0;
};

SeqInfo calcInfo(std::int32_t simpleType) {
    SeqInfo info;
    info.seqType = 4;
    info.resultType = ComplexResultType(simpleType, 0, 0);
    return info;
}

// The copy reads every record through the kind's converter and writes it with the kind's writer: the new
// file must hold exactly the hand-made bytes of the source.
TEST_F(CopyCalcSequenceTest, CopiesHoldTheHandMadeRecordBytes) {
    {  // durations: 8-byte counts in a file of 8-byte units
        const auto golden = Bytes().w64(1000).w64(-5).w64(std::int64_t{1} << 40).data;
        auto src = source<DateTimeSpan, SeqInfo>(calcInfo(40), golden, 8, 3);
        EXPECT_EQ(copyBytes(*src), golden);
    }
    {  // levels: hundredths in bits 8-31, the overload flag in bit 0 of exactly the flagged record
        const auto golden =
            Bytes().w32(100 << 8).w32(static_cast<std::int32_t>(0xFFFFFF01u)).w32(2550 << 8).data;
        auto src = source<Db100, SeqInfo>(calcInfo(2), golden, 4, 3);
        EXPECT_EQ(copyBytes(*src), golden);
    }
    {  // flagged doubles: a word 1 or 0, then the value
        const auto golden = Bytes().w32(1).d(2.5).w32(0).d(-1.25).data;
        auto src = source<double, SeqInfo>(calcInfo(17), golden, 12, 2);
        EXPECT_EQ(copyBytes(*src), golden);
    }
    {  // FFT: overload word, two lines and one total
        FFTSeqInfo info(calcInfo(60));
        info.fftFreqInfo.nofLines = 2;
        info.fftFreqInfo.nofTotals = 1;
        const auto golden = Bytes().w32(1).w32(1234).w32(-56).w32(7800).w32(0).w32(1).w32(2).w32(3).data;
        auto src = source<FFTResults, FFTSeqInfo>(info, golden, 16, 2);
        EXPECT_EQ(copyBytes(*src), golden);
    }
    {  // meteo: temperature, a wind vector of 2 entries in 3 slots, the rain duration
        MeteoSeqInfo info(calcInfo(50));
        info.meteoResMask = 0x1 | 0x80 | 0x4000;
        info.vecResCount = 3;
        const auto golden = Bytes()
                                .w32(215)
                                .w32(2)
                                .w32(10)
                                .w32(20)
                                .w32(0)
                                .w64(60000)
                                .w32(-30)
                                .w32(1)
                                .w32(7)
                                .w32(0)
                                .w32(0)
                                .w64(0)
                                .data;
        auto src = source<MeteoResults, MeteoSeqInfo>(info, golden, 28, 2);
        EXPECT_EQ(copyBytes(*src), golden) << "records keep the descriptor's slot count";
    }
    {  // seat, mask 2: the six per-axis values only
        SeatSeqInfo info;
        info.resultType = ComplexResultType(134, 0, 0);
        info.resMask = 2;
        const auto golden = Bytes().d(0.1).d(0.2).d(0.3).d(0.4).d(0.5).d(0.6).data;
        auto src = source<SeatResults, SeatSeqInfo>(info, golden, 48, 1);
        EXPECT_EQ(copyBytes(*src), golden);
    }
    {  // Nordic tonality: fixed part, one tone in use, room for two
        TonalityNordicSeqInfo info;
        info.resultType = ComplexResultType(200, 0, 0);
        info.tonesLimit = 2;
        const auto golden = Bytes()
                                .w32(1)
                                .w32(2)
                                .w32(3)
                                .w32(4)
                                .d(6.5)
                                .w32(1)
                                .d(1000.0)
                                .d(55.5)
                                .w32(12)
                                .w32(3)
                                .d(0.0)
                                .d(0.0)
                                .w32(0)
                                .w32(0)
                                .data;
        auto src = source<TonalityNordicResults, TonalityNordicSeqInfo>(info, golden, 76, 1);
        EXPECT_EQ(copyBytes(*src), golden);
    }
}

TEST_F(CopyCalcSequenceTest, RecordsOfNoBytesLeaveTheNewFileEmpty) {
    SoundClassSeqInfo info;
    info.resultType = ComplexResultType(SoundClassSeqInfo::soundClassType, 0, 0);
    info.mask = 0;  // none of the stored fields
    auto src = source<SoundClassResults, SoundClassSeqInfo>(info, {}, 0, 4);
    std::list<CalcSequence<SoundClassResults, SoundClassSeqInfo>> list;
    std::shared_ptr<CalcSequence<SoundClassResults, SoundClassSeqInfo>> out;
    ASSERT_TRUE(copyCalcSequence(*src, list, out, PathToText(dataFolder)));
    EXPECT_EQ(fs::file_size(PathFromText(out->getSeqFile())), 0u);
    EXPECT_EQ(out->getSeqCommon()->getRecsCount(), 4);
}

TEST_F(CopyCalcSequenceTest, CopyReadsBackAndKeepsParametersButNotTheSourceLinks) {
    FuncParams params;
    params.mergeSources.push_back(L"first.trl");
    const auto golden = Bytes().w32(4000 << 8).w32((4100 << 8) | 1).data;
    auto src = source<Db100, SeqInfo>(calcInfo(2), golden, 4, 2, params);
    src->sourceSeqInfo = calcInfo(1);
    src->lastMergedMeasDate = DateTime();

    std::list<CalcSequence<Db100, SeqInfo>> list;
    std::shared_ptr<CalcSequence<Db100, SeqInfo>> out;
    int aligned = 0;
    const auto align = [&aligned](CalcSequence<Db100, SeqInfo>&) { ++aligned; };
    ASSERT_TRUE((copyCalcSequence<Db100, SeqInfo>(*src, list, out, PathToText(dataFolder), align)));
    EXPECT_EQ(aligned, 1);
    EXPECT_EQ(out->funcParams.mergeSources, params.mergeSources);
    EXPECT_FALSE(out->sourceSeqInfo.has_value());
    EXPECT_FALSE(out->lastMergedMeasDate.has_value());
    EXPECT_NE(out->getSeqCommon(), src->getSeqCommon()) << "an axis of its own";

    Db100 level;
    DateTimeSpan time;
    DateTimeSpan step;
    unsigned char status = 0;
    ASSERT_TRUE(out->getRecord(1, level, time, status, step));
    EXPECT_EQ(level, Db100::fromRaw(4100));
    EXPECT_EQ(status, 1);
}

TEST_F(CopyCalcSequenceTest, EqualDescriptorInTheListGetsTheNextSubType) {
    struct Case {
        std::int32_t sourceSubType;
        std::vector<std::int32_t> listSubTypes;  // elements of the source's result type
        std::int32_t expected;
    };
    const Case cases[] = {
        {0, {0, 2}, 3},  // an equal element: one more than the largest
        {5, {0, 2}, 5},  // same result type, none equal: kept
        {0, {}, 0},
    };
    const auto golden = Bytes().w32(0).data;
    for (const Case& c : cases) {
        SeqInfo info = calcInfo(2);
        info.resSubType = c.sourceSubType;
        auto src = source<Db100, SeqInfo>(info, golden, 4, 1);
        std::list<CalcSequence<Db100, SeqInfo>> list;
        for (std::int32_t sub : c.listSubTypes) {
            SeqInfo element = calcInfo(2);
            element.resSubType = sub;
            list.emplace_back(std::make_shared<SeqCommon>(), element,
                              std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0),
                              std::make_shared<SequenceDataAccess>(0), FuncParams());
        }
        std::shared_ptr<CalcSequence<Db100, SeqInfo>> out;
        ASSERT_TRUE(copyCalcSequence(*src, list, out, PathToText(dataFolder)));
        EXPECT_EQ(out->getInfo()->resSubType, c.expected) << "source subtype " << c.sourceSubType;
        EXPECT_EQ(src->getInfo()->resSubType, c.sourceSubType);
    }
}

TEST_F(CopyCalcSequenceTest, WithoutADataFolderTheFileIsPrivateAndGoesWithTheSequence) {
    const auto golden = Bytes().w32(1 << 8).data;
    for (const fs::path& given : {fs::path(), folder / "missing"}) {
        auto src = source<Db100, SeqInfo>(calcInfo(2), golden, 4, 1);
        std::list<CalcSequence<Db100, SeqInfo>> list;
        std::shared_ptr<CalcSequence<Db100, SeqInfo>> out;
        ASSERT_TRUE(copyCalcSequence(*src, list, out, PathToText(given)));
        const fs::path file = PathFromText(out->getSeqFile());
        EXPECT_EQ(file.parent_path(), vm::platform::privateTempDir());
        EXPECT_FALSE(fs::exists(fs::current_path() / file.filename()));
        list.push_back(*out);  // the stored copy shares the file
        out.reset();
        EXPECT_TRUE(fs::exists(file));
        list.clear();
        EXPECT_FALSE(fs::exists(file));
    }
    // A data folder of the caller's keeps its file after the sequence goes.
    auto src = source<Db100, SeqInfo>(calcInfo(2), golden, 4, 1);
    std::list<CalcSequence<Db100, SeqInfo>> list;
    std::shared_ptr<CalcSequence<Db100, SeqInfo>> out;
    ASSERT_TRUE(copyCalcSequence(*src, list, out, PathToText(dataFolder)));
    const fs::path file = PathFromText(out->getSeqFile());
    EXPECT_EQ(file.filename().string().substr(0, 3), "seq");
    out.reset();
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(CopyCalcSequenceTest, FailedWritesReportFailureAndLeaveNoFile) {
    constexpr std::int64_t records = 20000;
    Bytes bytes;
    for (std::int64_t i = 0; i < records; ++i)
        bytes.w32(static_cast<std::int32_t>(i << 8));
    auto src = source<Db100, SeqInfo>(calcInfo(2), bytes.data, 4, records);

    std::list<CalcSequence<Db100, SeqInfo>> list;
    std::shared_ptr<CalcSequence<Db100, SeqInfo>> out;
    int aligned = 0;
    bool copied = true;
    {
        vm::testsupport::FileSizeLimit limit(
            1000);  // the writer's buffer reaches the file only in large writes
        copied = copyCalcSequence<Db100, SeqInfo>(*src, list, out, PathToText(dataFolder),
                                                  [&](CalcSequence<Db100, SeqInfo>&) { ++aligned; });
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(aligned, 0);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->getSeqFile().empty());
    EXPECT_EQ(out->getRecSize(), 0);
    EXPECT_EQ(namesIn(dataFolder).size(), 0u) << "no partial file";

    // A source whose file ends before its axis does is not copied either.
    auto cut = source<Db100, SeqInfo>(calcInfo(2), Bytes().w32(1 << 8).data, 4, 3);
    EXPECT_FALSE(copyCalcSequence(*cut, list, out, PathToText(dataFolder)));
    EXPECT_EQ(namesIn(dataFolder).size(), 0u);
}

}  // namespace

namespace {

// A meteo record that holds more values than its sequence's layout is written with the sequence's layout, so
// that every record of the file has the size the descriptor reads back.
TEST_F(CopyCalcSequenceTest, AMeteoRecordIsWrittenWithItsSequencesLayout) {
    MeteoSeqInfo info(calcInfo(50));
    info.meteoResMask = 0x1;  // temperature only
    MeteoResults record;
    record.meteoResultsMask = 0x1 | 0x4000;  // the record also holds a rain duration
    record.temperature = Int10::fromRaw(215);
    CalcMiniSequence<MeteoResults, MeteoSeqInfo> one(CalcResult<MeteoResults>(record, FuncParams()), info,
                                                     DateTimeSpan(1000));
    std::list<CalcSequence<MeteoResults, MeteoSeqInfo>> list;
    std::shared_ptr<CalcSequence<MeteoResults, MeteoSeqInfo>> out;
    ASSERT_TRUE(copyCalcSequence(one, list, out, PathToText(dataFolder)));
    ASSERT_TRUE(out);
    EXPECT_EQ(readAllAs<std::vector<char>>(PathFromText(out->getSeqFile())), Bytes().w32(215).data);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/results/CopySeqData.hpp"
#include "core/results/MiniSequence.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "platform/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr DateTimeSpan hour(3600000);

// Collects what a record walk hands out.
template <class R>
struct Collect : SeqResultFunc<R> {
    bool operator()(const R& record, const DateTimeSpan& tick, unsigned char status) override {
        records.push_back(record);
        ticks.push_back(tick);
        statuses.push_back(status);
        return true;
    }
    std::vector<R> records;
    std::vector<DateTimeSpan> ticks;
    std::vector<unsigned char> statuses;
};

OctaveResults spectrum() {
    SeqInfo info;
    info.resultType = ComplexResultType(1, 6, 0);
    OctaveResults r{OctaveSeqInfo(info)};
    r.overload = true;
    r.octaves = {Db100::fromRaw(4512), Db100::fromRaw(-300), Db100::fromRaw(7000)};
    return r;
}

TEST(MiniSequence, HoldsOneRecordThatLastsTheGivenTime) {
    const OctaveResults result = spectrum();
    OctaveSeqInfo info;
    info.resultType = result.getInfo()->resultType;
    MiniSequence<OctaveResults, OctaveSeqInfo> seq(result, info, hour);

    const SeqCommon& axis = *seq.getSeqCommon();
    ASSERT_EQ(axis.getPeriodsCount(), 1);
    const SeqPeriod& p = axis.getPeriods().front();
    EXPECT_EQ(p.startTime, DateTimeSpan(1));
    EXPECT_EQ(p.step, hour);
    EXPECT_EQ(p.firstRec, 0);
    EXPECT_EQ(p.recsCount, 1);
    EXPECT_EQ(p.startOfs, 0);
    EXPECT_EQ(p.breakTime, DateTimeSpan(0));
    EXPECT_EQ(axis.getRecsCount(), 1);

    OctaveResults read;
    DateTimeSpan time;
    DateTimeSpan step;
    unsigned char status = 7;
    ASSERT_TRUE(seq.getRecord(0, read, time, status, step));
    EXPECT_EQ(read.octaves, result.octaves);
    EXPECT_TRUE(read.overload);
    EXPECT_EQ(status, 0) << "a held record is never flagged";
    EXPECT_FALSE(seq.getRecord(1, read, time, status, step)) << "one record only";

    // The converter does not look at the record asked for.
    OctaveResults any;
    bool flag = true;
    const char raw[8] = {};
    (*seq.getConvFunc())->convert(raw + 5, info, any, flag, DateTimeSpan(5), hour);
    EXPECT_EQ(any.octaves, result.octaves);
    EXPECT_FALSE(flag);
}

TEST(MiniSequence, HoldsItsOwnCopyOfTheRecord) {
    OctaveResults result = spectrum();
    MiniSequence<OctaveResults, OctaveSeqInfo> seq(result, OctaveSeqInfo(), hour);
    result.octaves.clear();

    Collect<OctaveResults> walk;
    seq.readRecordRange(0, 10, &walk, nullptr, seq.getDataParams());
    ASSERT_EQ(walk.records.size(), 1u);
    EXPECT_EQ(walk.records[0].octaves.size(), 3u);
    EXPECT_EQ(walk.ticks[0], hour) << "the record ends one step after the start";
}

TEST(CalcMiniSequence, CarriesTheResultsParametersAndNoDataFile) {
    SeqInfo base;
    base.resultType = ComplexResultType(60, 15, 0);
    FFTResults fft{FFTSeqInfo(base)};
    fft.fft = {Db100::fromRaw(100), Db100::fromRaw(200)};
    FuncParams params;
    params.mergeSources = {L"a.trl", L"b.trl"};
    const CalcResult<FFTResults> result(fft, params);

    CalcMiniSequence<FFTResults, FFTSeqInfo> seq(result, FFTSeqInfo(base), hour);
    EXPECT_EQ(seq.funcParams.mergeSources, params.mergeSources);
    EXPECT_EQ(seq.getRecSize(), 0);
    EXPECT_TRUE(seq.getSeqFile().empty());
    EXPECT_FALSE(seq.sourceSeqInfo.has_value());

    FFTResults read;
    DateTimeSpan time;
    DateTimeSpan step;
    unsigned char status = 0;
    ASSERT_TRUE(seq.getRecord(0, read, time, status, step));
    EXPECT_EQ(read.fft, fft.fft);
}

// A single value handed on as a sequence reaches a record file as one stored record, flag and all.
TEST(MiniSequence, SingleValuesWriteOneStoredRecord) {
    const fs::path path = vm::platform::uniqueTempPath("mini", ".bin");
    SeqInfo info;
    info.resultType = ComplexResultType(2, 0, 0);
    MiniSequence<Db100, SeqInfo> level(Db100::fromRaw(-150), info, hour);
    MiniSequence<DateTimeSpan, SeqInfo> span(DateTimeSpan(90000), info, hour);
    {
        CopySeqData<SeqBinFile> file(0);
        ASSERT_TRUE(file.open(PathToText(path), true));
        EXPECT_TRUE(file.copy(level, nullptr, false));
        EXPECT_TRUE(file.close());
    }
    const fs::path path64 = vm::platform::uniqueTempPath("mini", ".bin");
    {
        CopySeqData<SeqBinFile64> file(0);
        ASSERT_TRUE(file.open(PathToText(path64), true));
        EXPECT_TRUE(file.copy(span, nullptr, false));
        EXPECT_TRUE(file.close());
    }
    const auto bytes = vm::testsupport::readAllAs<std::vector<unsigned char>>;
    const std::int32_t packed = -150 * 256;
    std::vector<unsigned char> expected(4);
    std::memcpy(expected.data(), &packed, 4);
    EXPECT_EQ(bytes(path), expected);
    const std::int64_t ms = 90000;
    std::vector<unsigned char> expected64(8);
    std::memcpy(expected64.data(), &ms, 8);
    EXPECT_EQ(bytes(path64), expected64);
    fs::remove(path);
    fs::remove(path64);
}

TEST(CopySeqData, RefusesToCopyWhileClosed) {
    SeqInfo info;
    MiniSequence<Db100, SeqInfo> level(Db100::fromRaw(1), info, hour);
    CopySeqData<SeqBinFile> file(0);
    EXPECT_FALSE(file.copy(level, nullptr, false));
}

}  // namespace

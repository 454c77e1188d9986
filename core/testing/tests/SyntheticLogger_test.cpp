#include "core/testing/SyntheticLogger.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/types/SLMResults.hpp"
#include "platform/PositionalFile.hpp"

namespace {

using vm::testing::LevelSegment;

// Reads every record back through the axis and the converter, and sums the energy the way a total
// over the sequence would.
double readBackEnergyMean(const vm::testing::SyntheticRecordFile& seq, int ofsInRec,
                          const std::vector<LevelSegment>& segments) {
    const vm::platform::PositionalFile in(seq.file);
    const SeqBinFile_LoggerSeqConvFunc conv(ofsInRec);
    const SeqInfo info;
    std::vector<char> rec(seq.recSize);
    double energy = 0, time = 0;
    std::size_t seg = 0;
    std::int64_t left = segments[0].records;
    for (std::int64_t i = 0; i < seq.axis.getRecsCount(); ++i) {
        while (left == 0)
            left = segments[++seg].records;
        --left;
        int p = -1;
        const DateTimeSpan t = seq.axis.getRecordTime(i, &p);
        const SeqPeriod& period = seq.axis.getPeriods()[static_cast<std::size_t>(p)];
        EXPECT_EQ(
            in.readAt(static_cast<std::uint64_t>(period.getFilePos(i, seq.recSize)), rec.data(), rec.size()),
            rec.size());
        Db100 level;
        bool overload = false;
        conv.convert(rec.data(), info, level, overload, t, period.step);
        EXPECT_EQ(level, segments[seg].level) << i;
        EXPECT_EQ(overload, segments[seg].overload) << i;
        const double ms = static_cast<double>(period.step.GetTotalMilliseconds());
        energy += ms * std::pow(10.0, level.toDouble() / 10.0);
        time += ms;
    }
    return 10.0 * std::log10(energy / time);
}

TEST(SyntheticLogger, AxisFileAndClosedFormTotalsAgree) {
    const auto day = vm::testing::sampleDay();
    const auto seq = vm::testing::writeLevelLogger(day);
    EXPECT_FALSE(seq.axis.checkInvariants());
    EXPECT_EQ(seq.axis.getRecsCount(), vm::testing::recordCount(day));
    EXPECT_EQ(seq.axis.getPeriodsCount(), 4);
    EXPECT_EQ(seq.axis.getMinStep(), DateTimeSpan(100));
    EXPECT_EQ(seq.axis.getMaxStep(), DateTimeSpan(1000));
    // 600 + 300 records at 100 ms, a minute's pause, 120 s, 400 records, 2.5 s pause.
    EXPECT_EQ(seq.axis.getDuration(), DateTimeSpan(90000 + 60000 + 120000 + 40000 + 2500));
    EXPECT_EQ(std::filesystem::file_size(seq.file), static_cast<std::uintmax_t>(seq.axis.getRecsCount() * 4));

    const double expected = vm::testing::energyMeanDb(day);
    EXPECT_NEAR(readBackEnergyMean(seq, 0, day), expected, 1e-9);
    // Equal times at 40 dB and 60 dB: the energy mean is 60 + 10 log10(1.01 / 2).
    const std::vector<LevelSegment> two = {{10, DateTimeSpan(100), Db100(40.0)},
                                           {1, DateTimeSpan(1000), Db100(60.0)}};
    EXPECT_NEAR(vm::testing::energyMeanDb(two), 60.0 + 10.0 * std::log10(1.01 / 2.0), 1e-12);
}

TEST(SyntheticLogger, MainRecordsHoldTheSegmentLevelInEveryField) {
    const auto day = vm::testing::sampleDay();
    const std::uint32_t mask = SLMResults::leqBit | SLMResults::maxBit | SLMResults::ldenBit;
    const auto seq = vm::testing::writeSLMLogger(day, mask);
    EXPECT_EQ(seq.recSize, 12u);
    const double expected = vm::testing::energyMeanDb(day);
    EXPECT_NEAR(readBackEnergyMean(seq, seq_bin::slmFieldOffset(mask, SLMResults::leqBit), day), expected,
                1e-9);
    EXPECT_NEAR(readBackEnergyMean(seq, seq_bin::slmFieldOffset(mask, SLMResults::ldenBit), day), expected,
                1e-9);
}

TEST(SyntheticLogger, FileGoesWithItsOwner) {
    std::filesystem::path path;
    {
        auto seq = vm::testing::writeLevelLogger(vm::testing::sampleDay());
        path = seq.file;
        vm::testing::SyntheticRecordFile moved = std::move(seq);
        EXPECT_TRUE(seq.file.empty());  // NOLINT(bugprone-use-after-move): the moved-from owner is checked
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

namespace {

// Every band and total of every record read back through the octave converter, and the energy mean of
// each over the day against the closed form.
TEST(SyntheticLogger, ThirdOctaveSpectraReadBackWithClosedFormTotals) {
    const auto day = vm::testing::sampleSpectrumDay();
    const auto seq = vm::testing::writeThirdOctaveLogger(day);
    constexpr int values = vm::testing::thirdOctaveBands + vm::testing::spectrumTotals;
    EXPECT_EQ(seq.recSize, 4u * (1 + values));
    EXPECT_EQ(std::filesystem::file_size(seq.file),
              static_cast<std::uintmax_t>(seq.axis.getRecsCount() * seq.recSize));

    const OctaveSeqInfo info = vm::testing::thirdOctaveInfo();
    SeqBinFile_OctaveSeqConvFunc conv(0);
    ASSERT_EQ(conv.readEnd(info), seq.recSize);
    const vm::platform::PositionalFile in(seq.file);
    std::vector<char> rec(seq.recSize);
    std::vector<double> energy(values, 0.0);
    double time = 0;
    std::size_t s = 0;
    std::int64_t left = day[0].run.records;
    OctaveResults r;
    conv.prepareResult(info, r);
    for (std::int64_t i = 0; i < seq.axis.getRecsCount(); ++i) {
        while (left == 0)
            left = day[++s].run.records;
        --left;
        int p = -1;
        seq.axis.getRecordTime(i, &p);
        const SeqPeriod& period = seq.axis.getPeriods()[static_cast<std::size_t>(p)];
        ASSERT_EQ(
            in.readAt(static_cast<std::uint64_t>(period.getFilePos(i, seq.recSize)), rec.data(), rec.size()),
            rec.size());
        bool overload = false;
        conv.convert(rec.data(), info, r, overload, DateTimeSpan(), period.step);
        ASSERT_EQ(r.octaves.size(), static_cast<std::size_t>(values));
        EXPECT_EQ(overload, day[s].run.overload);
        EXPECT_EQ(r.octaves[5], vm::testing::spectrumBand(day[s], 5));
        const double ms = static_cast<double>(period.step.GetTotalMilliseconds());
        for (int v = 0; v < values; ++v)
            energy[static_cast<std::size_t>(v)] +=
                ms * std::pow(10.0, r.octaves[static_cast<std::size_t>(v)].toDouble() / 10.0);
        time += ms;
    }
    for (int v = 0; v < values; ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(10.0 * std::log10(energy[static_cast<std::size_t>(v)] / time),
                    vm::testing::energyMeanDb(vm::testing::bandSegments(day, v)), 1e-9);
    }

    // The closed-form totals are the energy sums of the stored bands, to the stored hundredth.
    for (const auto& seg : day) {
        double all = 0, low = 0;
        for (int b = 0; b < vm::testing::thirdOctaveBands; ++b) {
            const double e = std::pow(10.0, vm::testing::spectrumBand(seg, b).toDouble() / 10.0);
            all += e;
            low += b < vm::testing::thirdOctaveBands / 2 ? e : 0.0;
        }
        EXPECT_NEAR(vm::testing::spectrumTotalDb(seg, 0), 10.0 * std::log10(all), 1e-9);
        EXPECT_NEAR(vm::testing::spectrumTotalDb(seg, 1), 10.0 * std::log10(low), 1e-9);
        EXPECT_NEAR(vm::testing::spectrumTotalDb(seg, 2), 10.0 * std::log10(all - low), 1e-9);
    }
}

}  // namespace

// H51 file version 107: its records 4, 5, 7, 49 and 89 built by hand from the layouts and read back
// from the kit's files, its logger flags and its summary-result sequences.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserH51_ver107.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::LogLines;
using model_tests::readAll;

struct Parser107 : UnitFileParserH51_ver107 {
    using UnitFileParserH51_ver107::summaryRecordCounter;
    using UnitFileParserH51_ver107::UnitFileParserH51_ver107;
};

struct Fed {
    Fed() {
        parser.resetFileResults();
        parser.setLogger(&log, 0);
        channel().mode = ChannelInfo::acousticMode;
    }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(parser, w); }
    ChannelInfo& channel() { return parser.measureInfo->channelsInfo.front(); }
    ProfileResults& profile(int i) {
        return *std::next(parser.results->channelResults.front().profileResults.begin(), i);
    }

    SingleFile file;
    LogLines log;
    Parser107 parser{file};
};

// Record 4 of version 107 with three profiles, built by hand.
std::vector<std::uint16_t> setup107(std::size_t words = 48) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2025, 1, 31);
    w[2] = 1;      // sound level meter
    w[4] = 2;      // range
    w[7] = 1;      // channels
    w[8] = 3;      // profiles
    w[13] = 2;     // leq integration
    w[14] = 1;     // spectrum filter: code 0
    w[15] = 0x9;   // logger flags
    w[16] = 240;   // exposure time
    w[18] = 1;     // compensation filter
    w[19] = 999;   // not used
    w[21] = 850;   // criterion
    w[22] = 800;   // threshold
    w[23] = 3;     // exchange rate
    w[30] = 0x7;   // summary mask
    w[32] = 1;     // field correction
    w[33] = 1;     // wind screen
    w[34] = 2;     // outdoor filter, type 1
    w[35] = 1350;  // ult threshold
    w[40] = 1420;  // peak threshold 3
    w[41] = 1440;  // daily split
    w[42] = 360;
    w[43] = 0xFFFF;  // -1: not a split time
    w[44] = 1080;
    for (std::size_t i = 45; i < words; ++i)
        w[i] = 0xFFFF;  // no split time
    return w;
}

}  // namespace

TEST(H51Version107, HandBuiltMeasurementSetup) {
    Fed f;
    RecordStreamWriter w;
    w.record(4, setup107());
    f.feed(w);
    const MeasureInfo& m = *f.parser.measureInfo;
    const ChannelInfo& ch = f.channel();
    const DoseMeterInfo& d = m.doseMeterInfo;
    EXPECT_EQ(m.measureDateTime.GetDay(), 31);
    EXPECT_EQ(ch.range, 2);
    EXPECT_EQ(f.parser.setupFlags, 0xE0);
    EXPECT_EQ(ch.profilesInfo.size(), 3u);
    EXPECT_EQ(m.leqInt, 2);
    EXPECT_EQ(ch.spectrumInfo.filter, FilterType(1, false, 0));
    EXPECT_EQ(ch.spectrumInfo.loggerMask, 3);
    EXPECT_EQ(d.doseExposureTime.span, 240 * 60000);
    EXPECT_EQ(d.doseCriterionLevel, Db100::fromRaw(8500));
    EXPECT_EQ(d.doseExchangeRate, 3);
    EXPECT_EQ(d.ultThresholdLevel, Db100::fromRaw(13500));
    EXPECT_EQ(d.peakcThresholdLevel_3, Db100::fromRaw(14200));
    EXPECT_EQ(d.featuresMask & 0xEAu, 0xEAu);
    EXPECT_EQ(m.summaryResLoggerMask, 7u);
    EXPECT_TRUE(ch.micInfo.compFilter);
    EXPECT_EQ(ch.micInfo.fieldCorr, 1);
    EXPECT_TRUE(ch.micInfo.windScreen);
    EXPECT_TRUE(ch.micInfo.outdoorFilter);
    EXPECT_EQ(ch.micInfo.outdoorType, 1);
    EXPECT_EQ(ch.micInfo.micFeatures, 0x29u);
    EXPECT_EQ(m.loggerSplitInfo.mode, 1440);
    EXPECT_EQ(m.loggerSplitInfo.times, (std::vector<DateTimeSpan>{DateTimeSpan(std::int64_t{360} * 60000),
                                                                  DateTimeSpan(std::int64_t{1080} * 60000)}));
    EXPECT_EQ(m.featuresMask & 0x240u, 0x240u);

    // Another split period keeps the list empty; filter word 4 leaves no filter.
    std::vector<std::uint16_t> other = setup107();
    other[41] = 60;
    other[14] = 4;
    other[34] = 7;  // no outdoor change
    RecordStreamWriter again;
    again.record(4, other);
    f.feed(again);
    EXPECT_TRUE(m.loggerSplitInfo.times.empty());
    EXPECT_EQ(ch.spectrumInfo.filter, FilterType(1, false, 0xFFFF));
    EXPECT_TRUE(ch.micInfo.outdoorFilter);

    RecordStreamWriter shortRecord;
    shortRecord.record(4, setup107(47));
    try {
        f.feed(shortRecord);
        ADD_FAILURE() << "no exception";
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.kind(), 1);
        EXPECT_EQ(e.expectedLength(), 48);
    }
}

TEST(H51Version107, ProfileSetupsWithPeakFilterAndSurplusSkipped) {
    Fed f;
    RecordStreamWriter w;
    w.record(4, setup107());
    w.beginRecord(5).word(0x0400);
    w.record(6, {3, 2, 0x3, 1, 0}).record(6, {4, 4, 0x1, 9, 0}).record(12, {1}).record(6, {5, 5, 1, 5, 0});
    w.endRecord();
    f.feed(w);
    const auto& p = f.channel().profilesInfo;
    EXPECT_EQ(p.itemAt(0)->filter, FilterType(0, false, 2));
    EXPECT_EQ(p.itemAt(0)->peakFilter, FilterType(0, false, 0));
    EXPECT_EQ(p.itemAt(1)->filter, ProfileInfo(1, 2).filter);  // 4 is no code
    EXPECT_EQ(p.itemAt(1)->peakFilter, FilterType(0, false, 9));
    EXPECT_EQ(f.file.skippedRecordIds.count(12), 1u);
    // The fourth sub-record has no profile: skipped and logged.
    ASSERT_EQ(f.log.lines.size(), 1u);
    EXPECT_NE(f.log.lines.front().find(L"Profile setup 4"), std::wstring::npos);
}

// The 19-word SLM block: times by profile, the rolling Leq only for function -5 on profile 1, and its
// undefined bits marked even where the values are not kept.
TEST(H51Version107, SlmBlocksByProfileAndFunction) {
    struct Row {
        std::uint16_t function;
        int profile;  // 0-based
        std::uint32_t mask;
        std::uint32_t undefined;
        bool rollingStored;
    };
    const Row rows[] = {
        {0xFFFB, 0, 0x7FF, 0x600, true}, {0xFFFB, 2, 0x1FF, 0x600, false}, {1, 0, 0x1FF, 0x600, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.function) + " profile " + std::to_string(row.profile));
        Fed f;
        std::vector<std::uint16_t> setup = setup107();
        setup[2] = row.function;
        RecordStreamWriter w;
        w.record(4, setup);
        w.beginRecord(7).word(static_cast<std::uint16_t>(1u << row.profile));
        w.record(8, {120, 0, 9000, 8000, 8500, 5000, 6000, 7000, 7100, 6900, 6800, 0xD000, 0xD000, 0, 3, 0, 4,
                     0, 0x60});
        w.endRecord();
        f.feed(w);
        const SLMResults& r = f.profile(row.profile).slmResults;
        EXPECT_EQ(r.slmResultsMask & 0x7FFu, row.mask);  // beside what the completion derives
        EXPECT_EQ(r.undefinedMask, row.undefined);
        EXPECT_EQ(r.peak, Db100::fromRaw(9000));
        EXPECT_EQ(r.ltm5, Db100::fromRaw(6800));
        EXPECT_EQ(r.ldenType, 3u);
        EXPECT_EQ(r.lr15 == Db100::fromRaw(-12288), row.rollingStored);
        if (row.profile == 0) {
            EXPECT_EQ(r.measureTime.span, 120000);
        } else {
            EXPECT_EQ(r.measureTime, SLMResults().measureTime);
            EXPECT_EQ(r.overloadTime, SLMResults().overloadTime);
        }
    }
}

TEST(H51Version107, DoseBlockIsTheM24s) {
    Fed f;
    std::vector<std::uint16_t> setup = setup107();
    setup[2] = 4;  // dose
    RecordStreamWriter w;
    w.record(4, setup);
    w.beginRecord(7).word(0x03);
    for (int p = 0; p < 2; ++p)
        w.record(
            8, {60, 0, 9000, 8000, 8500, 5000, 6000, 7000, 7400, 7100, 6900, 7500, 7600, 0, 30, 0, 6, 0, 0});
    w.endRecord();
    f.feed(w);
    const DoseMeterResults& first = f.profile(0).doseMeterResults;
    EXPECT_EQ(first.lca, Db100::fromRaw(7400));
    // The block's bits (beside what the completion derives): Lc-a on profile 1 only.
    EXPECT_EQ(first.doseMeterResultsMask & 0x3403FFu, 0x3403FFu);
    EXPECT_EQ(f.profile(1).doseMeterResults.doseMeterResultsMask & 0x3403FFu, 0x1403FFu);
    EXPECT_EQ(f.profile(1).doseMeterResults.ult.span, 30000);
    EXPECT_EQ(f.profile(1).doseMeterResults.pctc, 6);
}

// The wave recording range of the event trigger: 124 or 138 dB by the range, + 15.05, + a valid
// pre-calibration's factor, + 6.02 for filter code 2.
TEST(H51Version107, EventTriggerWaveRange) {
    struct Row {
        std::uint16_t range;
        bool calibration;
        std::uint16_t filterWord;
        std::int32_t waveRange;  // hundredths of a dB
    };
    const Row rows[] = {{1, false, 3, 13905}, {2, false, 3, 15305}, {1, true, 3, 13875}, {1, true, 2, 14477}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.range) + " " + std::to_string(row.filterWord));
        Fed f;
        std::vector<std::uint16_t> setup = setup107();
        setup[4] = row.range;
        RecordStreamWriter w;
        w.record(4, setup);
        if (row.calibration)  // type 1, factor -0.30 dB (hundredths from 103)
            w.record(71, {1, 0, 0, static_cast<std::uint16_t>(-30), 1, 0, 0, 0});
        w.record(49, {1, 0, 650, 20, 1, 0, 480, 10, 0, row.filterWord, 16});
        f.feed(w);
        EXPECT_EQ(f.channel().waveRangeDb, Db100::fromRaw(row.waveRange));
        EXPECT_EQ(f.channel().featuresMask & ChannelInfo::waveRangeDbBit, ChannelInfo::waveRangeDbBit);
    }
    // The wave trigger (record 45) sets no range.
    Fed f;
    RecordStreamWriter w;
    w.record(4, setup107());
    w.record(45, {1, 0, 650, 20, 1, 0, 480, 10, 0, 3, 16});
    f.feed(w);
    EXPECT_EQ(f.channel().featuresMask & ChannelInfo::waveRangeDbBit, 0u);
}

TEST(H51Version107, SummaryRecordCounter) {
    struct Row {
        std::vector<std::uint32_t> counts;
        std::vector<std::int64_t> numbers;
    };
    const Row rows[] = {
        {{7, 12}, {0, 5}},
        {{0x80000005u, 0x80000009u}, {0, 4}},
        {{1, 0x80000001u}, {0, 0x80000000LL}},  // above 2^31 stays positive
    };
    for (const Row& row : rows) {
        Fed f;
        for (std::size_t i = 0; i < row.counts.size(); ++i) {
            RecordStreamWriter w;
            // A second 32-bit value follows and is of no use.
            w.beginRecord(89).u32(row.counts[i]).u32(0xFFFFFFFF).endRecord();
            f.feed(w);
            EXPECT_EQ(f.parser.summaryRecordCounter(), row.numbers[i]);
        }
    }
    Fed f;
    RecordStreamWriter w;
    w.record(89, {7});
    EXPECT_THROW(f.feed(w), InvalidFileFormatException);
}

// The M24's flags: bit 1 (high vibration) only.
TEST(H51Version107, LoggerFlagsOfTheM24) {
    Fed f;
    RangeList high, still;
    for (const std::uint16_t flags : {std::uint16_t{2}, std::uint16_t{4}, std::uint16_t{6}}) {
        const auto rec = model_tests::bytesOf({flags, 0});
        const std::int64_t start = 1000 * (flags / 2 - 1) + 1;
        f.parser.collectLoggerTimeLists(rec.data(), 4, start, start + 999, high, still);
    }
    EXPECT_EQ(high, (RangeList{1, 1000, 2001, 3000}));
    EXPECT_TRUE(still.empty());
}

TEST(H51Version107, HistogramProfileWords) {
    const std::pair<std::uint16_t, std::int32_t> rows[] = {{0, 0}, {1, 1}, {3, 2}, {7, 3}, {0xFFFF, -1}};
    for (const auto& [word, index] : rows)
        EXPECT_EQ(h51sr::histogramProfile(word), index) << word;
}

TEST(H51Version107, KitFilesReadBack) {
    H51FileOptions o;
    o.fileSystemVersion = 107;
    o.profiles = 3;
    o.eventTriggerFilter = 2;
    Parsed p(h51SummaryFile(o));
    ASSERT_FALSE(p.file.partlyRead);
    const MeasureInfo& m = p.file.settInfo.measureInfo;
    EXPECT_EQ(m.loggerSplitInfo.times.size(), 2u);
    EXPECT_EQ(m.doseMeterInfo.peakcThresholdLevel_2, Db100::fromRaw(14100));
    EXPECT_EQ(p.channel().micInfo.outdoorType, 1);
    EXPECT_EQ(p.channel().profilesInfo.itemAt(2)->peakFilter, FilterType(0, false, 0));
    for (int i = 0; i < 3; ++i) {
        const SLMResults& r = p.profile(i).slmResults;
        EXPECT_EQ(r.peak, Db100::fromRaw(h51LevelWord(i + 1, 0, 0)));
        EXPECT_EQ(r.ltm5, Db100::fromRaw(h51LevelWord(i + 1, 8, 0)));
        EXPECT_EQ(r.ldenType, 2u);
    }
    // Range 1, pre-calibration of type 1 at -0.03 dB, filter 2: 124 + 15.05 - 0.03 + 6.02.
    EXPECT_EQ(p.channel().waveRangeDb, Db100::fromRaw(14504));
}

TEST(H51Version107, SummarySequencesByMeter) {
    struct Row {
        const char* name;
        bool dose;
        std::int16_t function;
        std::vector<std::int32_t> first, others;
        std::uint32_t firstMask, otherMask;
    };
    const std::vector<std::int32_t> slm = {1, 7, 2, 3, 5, 6, 11, 8, 9};
    const std::vector<std::int32_t> rolling = {1, 7, 2, 3, 5, 6, 11, 8, 9, 130, 131};
    const std::vector<std::int32_t> doseFirst = {1, 7, 2, 3, 5, 6, 173, 8, 9, 19, 20, 91, 145};
    const std::vector<std::int32_t> dose = {1, 7, 2, 3, 5, 6, 8, 9, 19, 20, 91, 145};
    const Row rows[] = {
        {"sound level meter", false, 0, slm, slm, 0x1FF, 0x1FF},
        {"rolling Leq", false, -5, rolling, slm, 0x7FF, 0x1FF},
        {"dose meter", true, 0, doseFirst, dose, 0x3403FF, 0x1403FF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        H51FileOptions o;
        o.fileSystemVersion = 107;
        o.dose = row.dose;
        o.deviceFunction = row.function;
        o.profiles = 3;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        Parsed p(h51LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ProfileResults& pr = p.profile(i);
            static const std::set<std::int32_t> derived = {21, 22, 23, 26, 27, 71, 144, 174, 281};
            std::vector<std::int32_t> kinds;
            for (auto& s : pr.loggerSequences) {
                const std::int32_t kind = s.getInfo()->resultType.getSimpleType();
                if (!s.getInfo()->isSummaryResults() || derived.count(kind) != 0)
                    continue;
                kinds.push_back(kind);
                const auto values = readAll(s);
                ASSERT_EQ(values.size(), 3u);
                if (kind == 1) {  // peak: the kit's level of the cycle, hundredths as stored
                    EXPECT_EQ(values[2], Db100::fromRaw(h51LevelWord(i + 1, 0, 2)));
                }
                if (kind == 145) {
                    EXPECT_EQ(values[1], Db100::fromRaw(100 * std::int64_t{h51PeakCount(i + 1, 1)}));
                }
            }
            EXPECT_EQ(kinds, i == 0 ? row.first : row.others);
            ASSERT_EQ(pr.extraSequences7.size(), row.dose ? 1u : 0u);
            ASSERT_EQ(pr.extraSequences5.size(), row.dose ? 0u : 1u);
            // The layout's mask and the values the first record carries.
            const MainResSeqInfo& info =
                row.dose ? *pr.extraSequences7.front().getInfo() : *pr.extraSequences5.front().getInfo();
            const std::uint32_t firstRecord =
                row.dose ? readAll(pr.extraSequences7.front())[0].doseMeterResultsMask
                         : readAll(pr.extraSequences5.front())[0].slmResultsMask;
            EXPECT_EQ(static_cast<std::uint32_t>(info.mainResValue1),
                      (i == 0 ? row.firstMask : row.otherMask) | firstRecord);
        }
        if (!row.dose) {
            const auto slmRecords = readAll(p.profile(0).extraSequences5.front());
            ASSERT_EQ(slmRecords.size(), 3u);
            EXPECT_EQ(slmRecords[2].leq, Db100::fromRaw(h51LevelWord(1, 5, 2)));
            // Overload follows profile 2's time at bytes 44-47: the cycle number, none in cycle 0.
            EXPECT_EQ(slmRecords[0].overloadTime.span, 0);
            EXPECT_EQ(slmRecords[2].overloadTime.span, 2000);
            EXPECT_EQ(p.profile(0).extraSequences5.front().getInfo()->mainResValue2, 7);
        }
        // The kit's spectrum record 16 gives (6, 6, 0).
        ASSERT_EQ(p.channelResults().octave1_3Sequences.size(), 1u);
        EXPECT_EQ(p.channelResults().octave1_3Sequences.front().getInfo()->resultType,
                  ComplexResultType(6, 6, 0));
    }
}

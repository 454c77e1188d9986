// H51 file versions 109 to 114: records 2, 4, 7, 49 and 71 built by hand from their layouts, the
// low-frequency Leq of 109, the summary blocks whose size the file gives from 112, and the kit's
// files of every version read back.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/testsupport/DateBuilders.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserH51_ver114.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::readAll;

template <class P>
using Fed = model_tests::FedParser<P>;

// Record 4 of version 110 (63 words) with `profiles` profiles and the pause schedule built by hand.
std::vector<std::uint16_t> setup110(int profiles = 1, std::size_t words = 63) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2025, 3, 4);
    w[2] = 1;  // sound level meter
    w[4] = 1;  // range
    w[7] = 1;  // channels
    w[8] = static_cast<std::uint16_t>(profiles);
    w[41] = 60;  // hourly split: no split times
    for (std::size_t i = 42; i < 48 && i < words; ++i)
        w[i] = 0xFFFF;
    // Pauses: 1 enabled 07:15-07:45, 2 disabled 22:00-23:59, 3 to 5 zero.
    const std::uint16_t pauses[] = {1, 0x070F, 0x072D, 0, 0x1600, 0x173B};
    for (std::size_t i = 0; i < 6 && 48 + i < words; ++i)
        w[48 + i] = pauses[i];
    return w;
}

constexpr std::uint16_t undef = 0xD000;

}  // namespace

TEST(H51Version110, PauseScheduleOfRecord4) {
    Fed<UnitFileParserH51_ver110> f;
    RecordStreamWriter w;
    w.record(4, setup110());
    f.feed(w);
    const MeasureInfo& m = *f.parser.measureInfo;
    const auto minutes = [](int h, int mi) { return DateTimeSpan(std::int64_t{60000} * (60 * h + mi)); };
    ASSERT_EQ(m.pauseInfo.pauses.size(), 5u);
    EXPECT_EQ(m.pauseInfo.pauses[0], (PauseInfo::SinglePause{1, true, minutes(7, 15), minutes(7, 45)}));
    // A disabled pause is kept with its times.
    EXPECT_EQ(m.pauseInfo.pauses[1], (PauseInfo::SinglePause{2, false, minutes(22, 0), minutes(23, 59)}));
    EXPECT_EQ(m.pauseInfo.pauses[4], (PauseInfo::SinglePause{5, false, DateTimeSpan(), DateTimeSpan()}));
    EXPECT_NE(m.featuresMask & MeasureInfo::pauseInfoBit, 0u);
    // A repeated record 4 describes the pauses anew.
    f.feed(w);
    EXPECT_EQ(m.pauseInfo.pauses.size(), 5u);

    // 62 words satisfy version 107 but not 110.
    Fed<UnitFileParserH51_ver110> shortOne;
    RecordStreamWriter s;
    s.record(4, setup110(1, 62));
    shortOne.expectTooShort(s, 63);
    EXPECT_TRUE(shortOne.parser.measureInfo->pauseInfo.pauses.empty());
}

TEST(H51Version111, UnitRecordWithWideNumberAndRmsDetector) {
    Fed<UnitFileParserH51_ver111> f;
    RecordStreamWriter w;
    //        number  type  sw   date  mode sub fs   lmv  subv high
    w.record(2, {0x2345, 251, 120, 0, 1, 0, 111, 777, 3, 0x0001});
    f.feed(w);
    const UnitInfo& u = f.parser.settings->unitInfo;
    EXPECT_EQ(u.unitNumber, 0x12345);
    EXPECT_EQ(u.softwareSubVersion, 3);
    EXPECT_EQ(u.levelMeterVersion, UnitInfo().levelMeterVersion);  // word 7 is not used
    EXPECT_EQ(u.featMask & 0x3u, 0x3u);
    RecordStreamWriter nine;
    nine.record(2, {1, 251, 120, 0, 1, 0, 111, 0, 3});
    f.expectTooShort(nine, 10);

    // Word 19 of record 4: 0, 1 and 2 are the RMS detector; others leave it unset.
    const std::pair<std::uint16_t, std::optional<SpectrumInfo::RMSDetector>> rows[] = {
        {0, SpectrumInfo::linear}, {1, SpectrumInfo::fast}, {2, SpectrumInfo::slow}, {3, std::nullopt}};
    for (const auto& [word, detector] : rows) {
        Fed<UnitFileParserH51_ver111> g;
        std::vector<std::uint16_t> setup = setup110();
        setup[19] = word;
        RecordStreamWriter s;
        s.record(4, setup);
        g.feed(s);
        EXPECT_EQ(g.channel().spectrumInfo.rmsDetector, detector) << word;
    }
}

TEST(H51Version111, UnitRecordWriterRoundTrip) {
    struct Row {
        std::int32_t number;
        int year;
        bool channel;
        std::vector<std::uint16_t> words;  // the record's ten payload words
    };
    const Row rows[] = {
        {0x00012345, 2023, true, {0x2345, 251, 120, (23 << 9) | (11 << 5) | 2, 1, 0, 111, 0, 3, 0x0001}},
        // A year the date word cannot hold is written as no date, not wrapped.
        {7, 2130, true, {7, 251, 120, 0, 1, 0, 111, 0, 3, 0}},
        {7, 1999, false, {7, 251, 120, 0, 0, 0, 111, 0, 3, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.year);
        SingleFile source;
        UnitInfo& u = source.settInfo.unitInfo;
        u.unitNumber = row.number;
        u.unitType = 251;
        u.softwareVersion = Int100::fromRaw(120);
        u.softwareDate = vm::testsupport::dateTime(row.year, 11, 2);
        u.fileSystemVersion = Int100::fromRaw(111);
        u.levelMeterVersion = Int100::fromRaw(777);
        u.softwareSubVersion = 3;
        if (row.channel) {
            source.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
            source.settInfo.measureInfo.channelsInfo.front().mode = 1;
        }
        const UnitFileParserH51_ver111 writer(source);
        std::vector<std::uint8_t> out;
        writer.writeUnitRecord(out);
        std::vector<std::uint8_t> expected = {2, 11};
        const auto payload = model_tests::bytesOf(row.words);
        expected.insert(expected.end(), payload.begin(), payload.end());
        EXPECT_EQ(out, expected);
        std::vector<std::uint8_t> both;
        writer.writeFileHeaderRecord(both);
        both.insert(both.end(), 4, 0);  // the caller's second date and time
        writer.writeUnitRecord(both);
        EXPECT_EQ(both.size(), writer.getHeaderRecordsSize());

        Fed<UnitFileParserH51_ver111> back;
        RecordStreamWriter w;
        w.bytes(out);
        back.feed(w);
        EXPECT_EQ(back.parser.settings->unitInfo.unitNumber, row.number);
    }
}

// The 21-word blocks: Ex at 38 and SD at 40, undefined as any level; a 20-word block is refused.
TEST(H51Version112, MeterBlocksWithExAndSd) {
    struct Row {
        const char* name;
        bool dose;
        std::uint16_t function;
        int profile;
        std::uint16_t ex, sd;
        std::uint32_t mask, undefined;  // results mask bits of the block, undefined bits of Ex and SD
    };
    const Row rows[] = {
        {"SLM", false, 1, 1, 420, 130, 0x301FF, 0},
        {"SLM, undefined", false, 1, 1, undef, undef, 0x301FF, 0x30000},
        {"SLM, rolling Leq on profile 1", false, 0xFFFB, 0, 420, 130, 0x307FF, 0},
        {"dose, profile 1", true, 4, 0, 420, 130, 0x63403FF, 0},
        {"dose, undefined SD", true, 4, 1, 420, undef, 0x61403FF, 0x4000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fed<UnitFileParserH51_ver112> f;
        std::vector<std::uint16_t> setup = setup110(2);
        setup[2] = row.function;
        RecordStreamWriter w;
        w.record(4, setup);
        w.beginRecord(7).word(static_cast<std::uint16_t>(1u << row.profile));
        w.record(8, {60,   0,    9000, 8000, 8500, 5000, 6000, 7000, 7400,   7100,  6900,
                     7500, 7600, 0,    30,   0,    6,    0,    0x40, row.ex, row.sd});
        w.endRecord();
        f.feed(w);
        const ProfileResults& pr = f.profile(row.profile);
        if (row.dose) {
            const DoseMeterResults& d = pr.doseMeterResults;
            // The block's bits, beside what the completion derives.
            EXPECT_EQ(d.doseMeterResultsMask & row.mask, row.mask);
            EXPECT_EQ(d.doseMeterResultsMask & 0x200000u, row.mask & 0x200000u);
            EXPECT_EQ(d.undefinedMask & 0x6000000u, row.undefined);
            EXPECT_EQ(d.ex, Db100::fromRaw(static_cast<std::int16_t>(row.ex)));
            EXPECT_EQ(d.sd, Db100::fromRaw(static_cast<std::int16_t>(row.sd)));
        } else {
            const SLMResults& s = pr.slmResults;
            EXPECT_EQ(s.slmResultsMask & 0x307FFu, row.mask);  // beside what the completion derives
            EXPECT_EQ(s.undefinedMask & 0x30000u, row.undefined);
            EXPECT_EQ(s.ex, Db100::fromRaw(static_cast<std::int16_t>(row.ex)));
            EXPECT_EQ(s.sd, Db100::fromRaw(static_cast<std::int16_t>(row.sd)));
        }
    }
    Fed<UnitFileParserH51_ver112> f;
    RecordStreamWriter w;
    w.record(4, setup110());
    w.beginRecord(7).word(1);
    w.record(8, std::vector<std::uint16_t>(20, 0));
    w.endRecord();
    f.expectTooShort(w, 21);
}

// The profile blocks of a stored copy: 22 words with the header when no copy noted a size.
TEST(H51Version112, ProfileBlocksFromTheNotedSize) {
    struct Row {
        std::map<std::int32_t, std::int32_t> attributes;
        std::int32_t stride, block, overload;
    };
    const Row rows[] = {
        {{}, 44, 42, 48}, {{{8, 22}}, 44, 42, 48}, {{{8, 24}}, 48, 46, 52}, {{{12, 9}}, 44, 42, 48}};
    for (const Row& row : rows) {
        const SummaryLayout l = UnitFileParserH51_ver112::summaryLayout().forMainResults(row.attributes);
        EXPECT_EQ(l.stride, row.stride);
        EXPECT_EQ(l.blockBytes, row.block);
        EXPECT_EQ(l.overloadOffset, row.overload);
    }
    // Before 112 the stride is the version's own.
    EXPECT_EQ(UnitFileParserH51_ver107::summaryLayout().forMainResults({{8, 24}}).stride, 40);
}

TEST(H51Version114, CalibrationLevels) {
    Fed<UnitFileParserH51_ver114> f;
    RecordStreamWriter w;
    w.record(71, {2, RecordStreamWriter::packDate(2025, 3, 4), 0xFFFF, static_cast<std::uint16_t>(-25),
                  0xFFFF, 0, 0, 0, 9410, 0xFFF6});
    f.feed(w);
    const ChannelInfo& ch = f.channel();
    EXPECT_EQ(ch.preCalibrationInfo.calibrationType, 2);
    EXPECT_EQ(ch.preCalibrationInfo.calibrationFactor, Db100::fromRaw(-25));  // unscaled from 103
    EXPECT_EQ(ch.postCalibrationInfo.calibrationType, -1);
    EXPECT_EQ(ch.preCalibrationInfo.calibrationLevel, Db100::fromRaw(9410));
    EXPECT_EQ(ch.postCalibrationInfo.calibrationLevel, Db100::fromRaw(0xFFF6));  // the word as read
    RecordStreamWriter nine;
    nine.record(71, std::vector<std::uint16_t>(9, 0));
    f.expectTooShort(nine, 10);
}

// Every trigger record holds 13 words; the event trigger's words 11 and 12 are the recording's range
// and gain, and the range is the channel's wave range whatever version 107 would have made of it.
TEST(H51Version114, TriggerRecords) {
    Fed<UnitFileParserH51_ver114> f;
    RecordStreamWriter w;
    w.record(4, setup110());
    w.record(71, {1, 0, 0, static_cast<std::uint16_t>(-30), 1, 0, 0, 0, 0, 0});
    w.record(49, {1, 0, 650, 20, 1, 0, 480, 10, 0, 2, 16, 12800, 4});
    f.feed(w);
    const EventInfo& e = f.parser.deviceInfo->eventInfo;
    EXPECT_EQ(e.range, Db100::fromRaw(12800));
    EXPECT_EQ(e.signalGain, Db100::fromRaw(400));
    EXPECT_EQ(e.features & (EventInfo::rangeBit | EventInfo::signalGainBit),
              EventInfo::rangeBit | EventInfo::signalGainBit);
    EXPECT_EQ(f.channel().waveRangeDb, Db100::fromRaw(12800));
    // The wave trigger (record 45) reads nothing behind the version-107 words.
    RecordStreamWriter wave;
    wave.record(45, {1, 0, 650, 20, 1, 0, 480, 10, 0, 2, 16, 11111, 9});
    f.feed(wave);
    EXPECT_EQ(f.parser.deviceInfo->waveInfo.range, EventInfo().range);
    EXPECT_EQ(f.channel().waveRangeDb, Db100::fromRaw(12800));

    for (const std::uint16_t id : {43, 44, 45, 49}) {
        SCOPED_TRACE(id);
        Fed<UnitFileParserH51_ver114> g;
        RecordStreamWriter s;
        s.record(4, setup110());
        g.feed(s);
        RecordStreamWriter t;
        t.record(static_cast<std::uint8_t>(id), std::vector<std::uint16_t>(12, 1));
        g.expectTooShort(t, 13);
    }
}

// The low-frequency Leq of 109 and 110: a channel sequence of the word at byte 122 of each stored
// main-results copy, for a sound level meter only; 111 drops it.
TEST(H51Version109, LowFrequencyLeq) {
    struct Row {
        const char* name;
        std::uint16_t version;
        bool dose;
        int profiles;
        bool sequence, range;
    };
    const Row rows[] = {
        {"109, three profiles", 109, false, 3, true, true},
        {"110", 110, false, 3, true, true},
        {"109, dose", 109, true, 3, false, false},
        {"109, two profiles: the copy ends before byte 122", 109, false, 2, false, true},
        {"111", 111, false, 3, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        H51FileOptions o;
        o.fileSystemVersion = row.version;
        o.dose = row.dose;
        o.profiles = row.profiles;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        Parsed p(h51LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        const auto& list = p.channelResults().loggerSequences;
        ASSERT_EQ(list.size(), row.sequence ? 1u : 0u);
        EXPECT_EQ(p.file.settInfo.measureInfo.leqLFFreqRange.has_value(), row.range);
        if (!row.sequence)
            continue;
        auto& seq = const_cast<Sequence<Db100, SeqInfo>&>(list.front());
        EXPECT_EQ(seq.getInfo()->resultType, ComplexResultType(217, 0));
        EXPECT_EQ(seq.getInfo()->seqType, 1);
        EXPECT_EQ(readAll(seq), (std::vector<Db100>{Db100::fromRaw(h51LowFrequencyLeq(0)),
                                                    Db100::fromRaw(h51LowFrequencyLeq(1)),
                                                    Db100::fromRaw(h51LowFrequencyLeq(2))}));
        EXPECT_EQ(p.file.settInfo.measureInfo.leqLFFreqRange->first, Frequency(20.0));
        EXPECT_EQ(p.file.settInfo.measureInfo.leqLFFreqRange->second, Frequency(200.0));
    }
}

// From 112 every profile gets Ex and SD sequences; the profile blocks and the overload follow the
// block size the copies noted.
TEST(H51Version112, SummarySequencesOverNotedBlocks) {
    struct Row {
        const char* name;
        std::uint16_t version;
        bool dose;
        std::uint16_t blockWords;
        std::uint32_t firstMask, otherMask;
    };
    const Row rows[] = {
        {"112, SLM", 112, false, 21, 0x301FF, 0x301FF},
        {"112, SLM, 23-word blocks", 112, false, 23, 0x301FF, 0x301FF},
        {"113, dose", 113, true, 21, 0x63403FF, 0x61403FF},
        {"114, dose, 23-word blocks", 114, true, 23, 0x63403FF, 0x61403FF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        H51FileOptions o;
        o.fileSystemVersion = row.version;
        o.dose = row.dose;
        o.profiles = 3;
        o.blockWords = row.blockWords;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        Parsed p(h51LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            std::map<std::int32_t, std::vector<Db100>> values;
            std::map<std::int32_t, std::vector<std::uint8_t>> overloads;
            for (auto& s : p.profile(i).loggerSequences) {
                if (!s.getInfo()->isSummaryResults())
                    continue;
                const auto kind = static_cast<std::int32_t>(s.getInfo()->resultType.getSimpleType());
                values[kind] = readAll(s);
                for (std::int64_t r = 0; r < s.getSeqCommon()->getRecsCount(); ++r) {
                    Db100 v;
                    DateTimeSpan t, step;
                    unsigned char status = 0;
                    s.getRecord(r, v, t, status, step);
                    overloads[kind].push_back(status);
                }
            }
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(values[1].at(c), Db100::fromRaw(h51LevelWord(i + 1, 0, c)));
                EXPECT_EQ(values[235].at(c), Db100::fromRaw(h51ExWord(i + 1, c)));
                EXPECT_EQ(values[232].at(c), Db100::fromRaw(h51SdWord(i + 1, c)));
            }
            // Profile 2's time is the cycle's number: no overload in cycle 0 only.
            EXPECT_EQ(overloads[1], (std::vector<std::uint8_t>{0, 1, 1}));
            ProfileResults& pr = p.profile(i);
            // The layout's mask and the values the first record carries.
            const MainResSeqInfo& info =
                row.dose ? *pr.extraSequences7.front().getInfo() : *pr.extraSequences5.front().getInfo();
            const std::uint32_t firstRecord =
                row.dose ? readAll(pr.extraSequences7.front())[0].doseMeterResultsMask
                         : readAll(pr.extraSequences5.front())[0].slmResultsMask;
            EXPECT_EQ(static_cast<std::uint32_t>(info.mainResValue1),
                      (i == 0 ? row.firstMask : row.otherMask) | firstRecord);
        }
        if (row.dose) {
            const auto doses = readAll(p.profile(2).extraSequences7.front());
            EXPECT_EQ(doses[2].ex, Db100::fromRaw(h51ExWord(3, 2)));
            EXPECT_EQ(doses[1].overloadTime.span, 1000);
        } else {
            const auto slm = readAll(p.profile(2).extraSequences5.front());
            EXPECT_EQ(slm[2].sd, Db100::fromRaw(h51SdWord(3, 2)));
            EXPECT_EQ(slm[2].overloadTime.span, 2000);
        }
    }
}

// The kit's files of every version read back: one row per version.
TEST(H51Versions109to114, KitFilesReadBack) {
    for (std::uint16_t v = 109; v <= 114; ++v) {
        SCOPED_TRACE(v);
        H51FileOptions o;
        o.fileSystemVersion = v;
        o.unitNumber = 0x12345678;
        o.rmsDetector = 1;
        o.eventTriggerFilter = 3;
        Parsed p(h51SummaryFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        const SettingsInfo& s = p.file.settInfo;
        EXPECT_EQ(s.unitInfo.unitNumber, v >= 111 ? 0x12345678 : 0x5678);
        EXPECT_EQ(p.channel().spectrumInfo.rmsDetector,
                  v >= 111 ? std::optional(SpectrumInfo::fast) : std::optional<SpectrumInfo::RMSDetector>());
        EXPECT_EQ(s.measureInfo.pauseInfo.pauses.size(), v >= 110 ? 5u : 0u);
        EXPECT_EQ(p.channel().preCalibrationInfo.calibrationLevel,
                  v >= 114 ? std::optional(Db100::fromRaw(h51CalibrationLevel(0))) : std::optional<Db100>());
        EXPECT_EQ(s.deviceInfo.eventInfo.range, v >= 114 ? Db100::fromRaw(h51EventRange) : EventInfo().range);
        const SLMResults& r = p.profile(1).slmResults;
        EXPECT_EQ(r.peak, Db100::fromRaw(h51LevelWord(2, 0, 0)));
        EXPECT_EQ(r.ex, v >= 112 ? Db100::fromRaw(h51ExWord(2, 0)) : SLMResults().ex);
    }
}

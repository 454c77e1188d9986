// H53 files of versions 101 to 106: the factory's rows, records 2, 4, 5, 7, 45, 49 and 71 built by
// hand from their layouts, the header-record writer, the reverberation-time and rolling-Leq summary
// sequences, and the kit's files read back.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/testsupport/DateBuilders.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/models/UnitFileParserH53_ver106.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H53FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::readAll;

template <class P>
using Fed = model_tests::FedParser<P>;

// Record 4 of 67 words (version 105) with `profiles` profiles; earlier versions read its first 63.
std::vector<std::uint16_t> setup105(int profiles = 1, std::size_t words = 67) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2025, 3, 4);
    w[1] = RecordStreamWriter::packTime(8, 0, 0);
    w[2] = 1;  // sound level meter
    w[7] = 1;
    w[8] = static_cast<std::uint16_t>(profiles);
    w[18] = 1;  // compensation filter on
    w[31] = 5;  // start synchronisation, minutes
    w[32] = 1;  // field correction
    w[34] = 2;  // outdoor filter (H51); the H53's compensation filter type from 105
    w[41] = 60;
    for (std::size_t i = 42; i < 48; ++i)
        w[i] = 0xFFFF;
    if (words > 66) {
        w[63] = 0xFFFF;
        w[64] = 0xFFFF;
        w[65] = 1;
        w[66] = 60;
    }
    return w;
}

std::int32_t code(const wchar_t* name) {
    return instrument_models::code(name).value_or(-1);
}

}  // namespace

TEST(H53ParserFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    const std::pair<std::int32_t, std::int32_t> rows[] = {{-1, 101},  {0, 0},     {100, 0},   {101, 101},
                                                          {102, 102}, {103, 103}, {104, 103}, {105, 105},
                                                          {106, 106}, {107, 106}, {200, 106}};
    for (const auto& [version, chosen] : rows) {
        SCOPED_TRACE(version);
        const std::int32_t model = code(L"H53");
        if (chosen == 0) {
            try {
                registry.choose(model, 0, version, model, 0);
                ADD_FAILURE() << "no exception";
            } catch (const UnsupportedFilesysverException& e) {
                EXPECT_EQ(e.minVersion(), 101);
            }
            continue;
        }
        const auto c = registry.choose(model, 0, version, model, 0);
        EXPECT_EQ(c.family, L"H53");
        SingleFile f;
        const auto parser = c.make(f);
        auto* h53 = dynamic_cast<UnitFileParserH53_ver101*>(parser.get());
        ASSERT_NE(h53, nullptr);
        EXPECT_EQ(std::wstring(h53->parserName()), L"UnitFileParserH53_ver" + std::to_wstring(chosen));
    }
}

TEST(H53Version101, UnitRecordAndItsWriter) {
    Fed<UnitFileParserH53_ver101> f;
    RecordStreamWriter w;
    //          number  type sw  date mode sub fs  lmv subv high  serial
    w.record(2, {0x0005, 253, 120, 0, 1, 0, 101, 0, 3, 0x0001, 0x5678, 0x1234});
    f.feed(w);
    const UnitInfo& u = f.parser.settings->unitInfo;
    EXPECT_EQ(u.microphoneSN, 0x12345678);
    EXPECT_EQ(u.unitNumber, 0x10005);
    EXPECT_EQ(u.featMask & 0x7u, 0x7u);
    RecordStreamWriter eleven;
    eleven.record(2, {5, 253, 120, 0, 1, 0, 101, 0, 3, 1, 0x5678});
    f.expectTooShort(eleven, 12);

    // The writer gives the same 26 bytes back; a date the word cannot hold is written as none.
    for (const int year : {2023, 2130}) {
        SCOPED_TRACE(year);
        SingleFile source;
        UnitInfo& s = source.settInfo.unitInfo;
        s.unitNumber = 0x10005;
        s.unitType = 253;
        s.softwareVersion = Int100::fromRaw(120);
        s.softwareDate = vm::testsupport::dateTime(year, 11, 2);
        s.fileSystemVersion = Int100::fromRaw(101);
        s.softwareSubVersion = 3;
        s.microphoneSN = 0x12345678;
        source.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
        source.settInfo.measureInfo.channelsInfo.front().mode = 1;
        const UnitFileParserH53_ver101 writer(source);
        std::vector<std::uint8_t> out;
        writer.writeUnitRecord(out);
        const std::uint16_t date = year == 2023 ? (23 << 9) | (11 << 5) | 2 : 0;
        std::vector<std::uint8_t> expected = {2, 13};
        const auto payload = model_tests::bytesOf({5, 253, 120, date, 1, 0, 101, 0, 3, 1, 0x5678, 0x1234});
        expected.insert(expected.end(), payload.begin(), payload.end());
        EXPECT_EQ(out, expected);
        std::vector<std::uint8_t> both;
        writer.writeFileHeaderRecord(both);
        both.insert(both.end(), 4, 0);  // the caller's second date and time
        writer.writeUnitRecord(both);
        EXPECT_EQ(both.size(), 54u);
        EXPECT_EQ(writer.getHeaderRecordsSize(), 54u);
    }
}

// Record 71 of the H53: ten words, a level behind each factor, the type codes 2 and 4 mapped.
TEST(H53Version101, CalibrationRecord) {
    struct Row {
        std::uint16_t preType, preTime, postType;
        std::int32_t preMapped, postMapped;
        std::uint32_t preFeatures;
    };
    const Row rows[] = {{2, RecordStreamWriter::packTime(9, 0, 0), 4, 7, 5, 0},
                        {1, 0xFFFF, 0xFFFF, 1, -1, 1},
                        {4, 0, 3, 5, 3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.preType);
        Fed<UnitFileParserH53_ver101> f;
        RecordStreamWriter w;
        w.record(71, {row.preType, RecordStreamWriter::packDate(2025, 3, 4), row.preTime, 0xFFF6, 9400,
                      row.postType, RecordStreamWriter::packDate(2025, 3, 4), 0, 25, 9410});
        f.feed(w);
        const ChannelInfo& ch = f.channel();
        EXPECT_EQ(ch.preCalibrationInfo.calibrationType, row.preMapped);
        EXPECT_EQ(ch.postCalibrationInfo.calibrationType, row.postMapped);
        EXPECT_EQ(ch.preCalibrationInfo.featuresMask, row.preFeatures);
        EXPECT_EQ(ch.preCalibrationInfo.calibrationFactor, Db100::fromRaw(-10));  // not -100
        EXPECT_EQ(ch.preCalibrationInfo.calibrationLevel, Db100::fromRaw(9400));
        EXPECT_EQ(ch.postCalibrationInfo.calibrationFactor, Db100::fromRaw(25));
        EXPECT_EQ(ch.postCalibrationInfo.calibrationLevel, Db100::fromRaw(9410));
        if (row.preTime == 0xFFFF) {
            EXPECT_EQ(ch.preCalibrationInfo.calibrationDateTime.GetMsOfDay(), 0);
        }
        EXPECT_EQ(ch.featuresMask & 0x6u, 0x6u);
    }
    Fed<UnitFileParserH53_ver101> f;
    RecordStreamWriter nine;
    nine.record(71, std::vector<std::uint16_t>(9, 0));
    f.expectTooShort(nine, 10);
}

// Record 4's microphone words by version: 101 clears the H51's outdoor filter; 102 reads word 18 as
// the H53's compensation filter and, for a filter type, word 33 as the wind screen.
TEST(H53Versions101and102, MicrophoneWordsOfRecord4) {
    struct Row {
        int version;
        std::uint16_t filter, windScreen;
        bool compFilter;
        std::int32_t compFilterType;
        bool wind;
        std::uint32_t features;
    };
    const Row rows[] = {
        {102, 0, 1, false, 0, false, 0x02}, {102, 1, 1, true, 0, false, 0x02},
        {102, 2, 1, false, 1, true, 0x60},  {102, 3, 0, false, 2, false, 0x60},
        {102, 7, 1, false, 0, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.filter);
        Fed<UnitFileParserH53_ver102> f;
        std::vector<std::uint16_t> setup = setup105(1, 63);
        setup[18] = row.filter;
        setup[33] = row.windScreen;
        RecordStreamWriter w;
        w.record(4, setup);
        f.feed(w);
        const MicInfo& mic = f.channel().micInfo;
        EXPECT_EQ(mic.compFilter, row.compFilter);
        EXPECT_EQ(mic.compFilterType, row.compFilterType);
        EXPECT_EQ(mic.windScreen, row.wind);
        EXPECT_EQ(mic.micFeatures, row.features);
        EXPECT_FALSE(mic.outdoorFilter);
        EXPECT_EQ(mic.fieldCorr, 0);
    }
    Fed<UnitFileParserH53_ver101> f;
    RecordStreamWriter w;
    w.record(4, setup105(1, 63));
    f.feed(w);
    EXPECT_FALSE(f.channel().micInfo.outdoorFilter);  // the H51 reader set it from word 34
    EXPECT_EQ(f.channel().micInfo.fieldCorr, 1);
}

TEST(H53Version105, MeasureSetupRecord) {
    struct Row {
        const char* name;
        std::uint16_t syncWord, filterType, startLow, startHigh;
        std::int64_t sync;
        std::int32_t compFilterType;
        std::optional<std::int64_t> msOfDay;
    };
    const Row rows[] = {
        {"start at 15:00:00.000", 5, 1, 0xF980, 0x0337, std::int64_t{5} * 60000, 1, 54000000},
        {"no start time, start sync of one second", 0xFFFF, 3, 0xFFFF, 0xFFFF, 1000, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fed<UnitFileParserH53_ver105> f;
        std::vector<std::uint16_t> setup = setup105();
        setup[18] = 0;  // compensation filter off: type 0 from 102
        setup[31] = row.syncWord;
        setup[34] = row.filterType;
        setup[63] = row.startLow;
        setup[64] = row.startHigh;
        RecordStreamWriter w;
        w.record(4, setup);
        f.feed(w);
        const MeasureInfo& m = *f.parser.measureInfo;
        EXPECT_EQ(m.startSync, DateTimeSpan(row.sync));
        const MicInfo& mic = f.channel().micInfo;
        EXPECT_EQ(mic.compFilterType, row.compFilterType);
        EXPECT_EQ(mic.fieldCorr, 0);
        EXPECT_FALSE(mic.outdoorFilter);
        EXPECT_EQ(mic.micFeatures & 0x49u, 0x40u);
        EXPECT_EQ(m.measureDateTime.GetMsOfDay(), row.msOfDay.value_or(8 * 3600000));
        EXPECT_EQ((m.featuresMask & 0x20000u) != 0, row.msOfDay.has_value());
        EXPECT_EQ(m.rollingTime1, DateTimeSpan(1000));
        EXPECT_EQ(m.rollingTime2, DateTimeSpan(60000));
    }
    Fed<UnitFileParserH53_ver105> f;
    RecordStreamWriter w;
    w.record(4, setup105(1, 66));
    f.expectTooShort(w, 67);
}

// Record 5: a sound channel's buffer bits of LR15 and LR60 become those of LR1 and LR2.
TEST(H53Version105, ProfileBuffersOfTheRollingLeq) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        Fed<UnitFileParserH53_ver105> f;
        f.channel().mode = sound ? ChannelInfo::acousticMode : ChannelInfo::vibrationMode;
        RecordStreamWriter w;
        w.record(4, setup105(2));
        w.beginRecord(5).word(0x0200);
        w.record(6, {1, 1, 0x61, 0, 0}).record(6, {2, 2, 0x21, 0, 0});
        w.endRecord();
        f.feed(w);
        const auto& p = f.channel().profilesInfo;
        EXPECT_EQ(p.itemAt(0)->buffer, sound ? 0x181u : 0x61u);
        EXPECT_EQ(p.itemAt(1)->buffer, sound ? 0x81u : 0x21u);
    }
}

// The SLM block of 105: LR1 and LR2 at 22 and 24 for every profile, marked undefined under both the
// H51's and their own bits; the mask whatever the function.
TEST(H53Version105, SlmBlockWithRollingLeq) {
    for (const std::uint16_t function : {std::uint16_t{1}, std::uint16_t{0xFFFB}}) {
        SCOPED_TRACE(function);
        Fed<UnitFileParserH53_ver105> f;
        std::vector<std::uint16_t> setup = setup105(2);
        setup[2] = function;
        RecordStreamWriter w;
        w.record(4, setup);
        w.beginRecord(7).word(0x2);
        w.record(8, {0,      0,    9000, 8000, 8500, 5000, 6000, 7000, 7100, 6900, 6800,
                     0xD000, 6700, 0,    3,    0,    4,    0,    0x60, 300,  150});
        w.endRecord();
        f.feed(w);
        const SLMResults& r = f.profile(1).slmResults;
        EXPECT_EQ(r.lr1, Db100::fromRaw(-12288));
        EXPECT_EQ(r.lr2, Db100::fromRaw(6700));
        EXPECT_EQ(r.undefinedMask & 0x6600u, 0x2200u);
        EXPECT_EQ(r.slmResultsMask & 0x367FFu, 0x361FFu);
        EXPECT_EQ(r.lr15, SLMResults().lr15);
    }
}

TEST(H53Version105, TriggerRecords) {
    Fed<UnitFileParserH53_ver105> f;
    RecordStreamWriter w;
    w.record(4, setup105());
    w.record(45, {1, 0, 650, 20, 1, 0, 480, 10, 0, 3, 16, 11800, 2, 99});
    f.feed(w);
    const EventInfo& wave = f.parser.deviceInfo->waveInfo;
    EXPECT_EQ(wave.range, Db100::fromRaw(11800));
    EXPECT_EQ(wave.signalGain, Db100::fromRaw(200));
    EXPECT_EQ(wave.features & 0x48u, 0x48u);
    EXPECT_EQ(f.channel().waveRangeDb, Db100::fromRaw(11800));
    // The event trigger's words 11 to 13 are not read.
    RecordStreamWriter event;
    event.record(49, {1, 0, 650, 20, 1, 0, 480, 10, 0, 3, 16, 12345, 7, 0});
    f.feed(event);
    EXPECT_EQ(f.parser.deviceInfo->eventInfo.range, EventInfo().range);
    for (const std::uint8_t id : {43, 44, 45, 49}) {
        SCOPED_TRACE(int{id});
        RecordStreamWriter s;
        s.record(id, std::vector<std::uint16_t>(13, 1));
        f.expectTooShort(s, 14);
    }
}

// The start-time patcher writes record 4's date and time words and the milliseconds at byte 126,
// which the version's reader takes back.
TEST(H53Version105, PatchMeasureDateTime) {
    struct Row {
        DateTime time;
        std::uint16_t timeWord;
        std::uint32_t ms;
    };
    const Row rows[] = {{vm::testsupport::dateTime(2025, 3, 4, 10, 20, 31), 18615, 37231000},
                        {DateTime(false), 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ms);
        const auto payload = model_tests::bytesOf(setup105());
        std::stringstream io(std::string(payload.begin(), payload.end()));
        SingleFile file;
        const UnitFileParserH53_ver105 patcher(file);
        ASSERT_TRUE(patcher.patchMeasureDateTime(io, row.time));
        const std::string bytes = io.str();
        ASSERT_EQ(bytes.size(), payload.size());
        const auto word = [&](std::size_t at) {
            return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                              (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
        };
        EXPECT_EQ(word(2), row.timeWord);
        EXPECT_EQ(word(126) | (std::uint32_t{word(128)} << 16), row.ms);
        if (row.ms == 0)
            continue;
        Fed<UnitFileParserH53_ver105> f;
        std::vector<std::uint16_t> words;
        for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
            words.push_back(word(at));
        RecordStreamWriter w;
        w.record(4, words);
        f.feed(w);
        EXPECT_EQ(f.parser.measureInfo->measureDateTime.GetMsOfDay(), 37231000);
        EXPECT_EQ(f.parser.measureInfo->measureDateTime.GetDay(), 4);
    }
}

// The kit's files of every version read back, one row per version.
TEST(H53Files, KitFilesReadBackByVersion) {
    for (std::uint16_t v = 101; v <= 106; ++v) {
        SCOPED_TRACE(v);
        H53FileOptions o;
        o.fileSystemVersion = v;
        o.h51.eventTriggerFilter = 3;
        o.compensationFilter = 3;
        o.windScreen = 1;
        Parsed p(h53SummaryFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        const SettingsInfo& s = p.file.settInfo;
        EXPECT_EQ(s.unitInfo.microphoneSN, 0x12345678);
        EXPECT_EQ(s.unitInfo.fileSystemVersion.int100, v);
        const ChannelInfo& ch = p.channel();
        EXPECT_EQ(ch.preCalibrationInfo.calibrationType, 7);
        EXPECT_EQ(ch.postCalibrationInfo.calibrationType, 5);
        EXPECT_EQ(ch.postCalibrationInfo.calibrationLevel, Db100::fromRaw(h53PostCalibrationLevel));
        EXPECT_EQ(ch.micInfo.compFilterType, v < 102 ? 0 : 2);
        EXPECT_TRUE(ch.micInfo.windScreen);
        EXPECT_EQ(s.measureInfo.rollingTime2.has_value(), v >= 105);
        EXPECT_EQ(s.deviceInfo.waveInfo.range, v >= 105 ? Db100::fromRaw(h53WaveRange) : EventInfo().range);
        EXPECT_EQ(p.file.results.stipaExResults.empty(), v < 105);
        const SLMResults& r = p.profile(0).slmResults;
        EXPECT_EQ(r.peak, Db100::fromRaw(h51LevelWord(1, 0, 0)));
        EXPECT_EQ(r.lr1, v >= 105 ? Db100::fromRaw(h51LevelWord(1, 9, 0)) : SLMResults().lr1);
        EXPECT_EQ(r.sd, Db100::fromRaw(h51SdWord(1, 0)));
    }
}

// Records 27 and 28 of the summary cycles: only the last cycle that holds any counts, and its bands
// become the channel's reverberation times.
TEST(H53Summary, ReverberationTimesOfTheLastCycle) {
    struct Row {
        std::uint16_t version;
        std::set<int> cycles;
        std::size_t sequences;
    };
    const Row rows[] = {{103, {1, 2, 3}, 2}, {105, {2}, 2}, {103, {}, 0}, {102, {1, 3}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        H53FileOptions o;
        o.fileSystemVersion = row.version;
        o.h51.loggerRecords = 20;
        o.h51.summaryEvery = 5;
        o.rt60Cycles = row.cycles;
        Parsed p(h53LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        ChannelResults& cr = p.channelResults();
        ASSERT_EQ(cr.rt60Sequences.size(), row.sequences);
        if (row.sequences == 0)
            continue;
        const int last = *row.cycles.rbegin();
        for (auto& seq : cr.rt60Sequences) {
            SCOPED_TRACE(seq.getInfo()->resultType.getSimpleType());
            EXPECT_EQ(seq.getInfo()->chan, 0);
            EXPECT_EQ(seq.getInfo()->spectType, 1);
            const auto records = readAll(seq);
            ASSERT_EQ(records.size(), 1u);  // one copy: the last cycle's
            ASSERT_EQ(records[0].rt60.size(), static_cast<std::size_t>(h53Rt60Entries));
            EXPECT_EQ(records[0].rt60[2].rt30.span, h53Rt60Time(2, 2, last));
            EXPECT_EQ(records[0].octFreqInfo.lowestFreq, Int100::fromRaw(10000));
        }
        EXPECT_EQ(cr.rt60Sequences.front().getInfo()->resultType, ComplexResultType(63, 0));
        EXPECT_EQ(cr.rt60Sequences.back().getInfo()->resultType, ComplexResultType(64, 0));
        ASSERT_EQ(cr.rt60Results.size(), 1u);
        EXPECT_EQ(cr.rt60Results.front().rt60[0].edt.span, h53Rt60Time(0, 0, last));
        EXPECT_EQ(cr.avgRT60Results.back().rt60[4].nofRTUser, h53Rt60Tail(4, 3));
        for (const std::size_t bit : {141u, 142u, 129u, 403u})
            EXPECT_TRUE(p.file.results.resultsMask.test(bit)) << bit;
    }
}

// 105: LR1 and LR2 for every profile in either mode, with their rolling times; logged LR1 and LR2 get
// them too.
TEST(H53Summary, RollingLeqSequences) {
    for (const bool dose : {false, true}) {
        SCOPED_TRACE(dose);
        H53FileOptions o;
        o.fileSystemVersion = 105;
        o.h51.dose = dose;
        o.h51.profiles = 3;
        o.h51.profileBuffer = 0x61;
        o.h51.loggerRecords = 15;
        o.h51.summaryEvery = 5;
        Parsed p(h53LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            std::map<std::int32_t, std::vector<Db100>> summary;
            std::map<std::int32_t, std::optional<double>> phon;
            std::set<std::int32_t> logged;
            for (auto& s : p.profile(i).loggerSequences) {
                const auto kind = static_cast<std::int32_t>(s.getInfo()->resultType.getSimpleType());
                if (s.getInfo()->isSummaryResults()) {
                    summary[kind] = readAll(s);
                } else {
                    logged.insert(kind);
                    phon[kind] = s.getInfo()->phon;
                }
                if (kind == 213 || kind == 214) {
                    EXPECT_EQ(s.getInfo()->phon, kind == 213 ? 1.0 : 60.0);
                }
            }
            EXPECT_EQ(logged, (std::set<std::int32_t>{1, 213, 214}));
            EXPECT_EQ(summary.count(130) + summary.count(131), 0u);
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(summary.at(213).at(c), Db100::fromRaw(h51LevelWord(i + 1, 9, c)));
                EXPECT_EQ(summary.at(214).at(c), Db100::fromRaw(h51LevelWord(i + 1, 10, c)));
            }
            if (dose) {
                EXPECT_EQ(summary.at(19), summary.at(213));  // the same bytes
            } else {
                // The layout's mask and the values the first record carries.
                auto& slm = p.profile(i).extraSequences5.front();
                EXPECT_EQ(slm.getInfo()->mainResValue1,
                          0x361FF | static_cast<std::int32_t>(readAll(slm).at(0).slmResultsMask));
            }
        }
    }
}

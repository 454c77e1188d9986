// The M24 dose meter, file versions 101 to 117: the factory's rows, each reader that changes by
// version (tables with a row per version, from the kit's files and from records built by hand), the
// logger flags and the summary-result sequences.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/models/UnitFileParserM24_ver117.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/M24FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::readAll;

constexpr std::uint16_t classVersions[] = {101, 102, 109, 114, 115, 117};

std::int32_t code(const wchar_t* name) {
    return instrument_models::code(name).value_or(-1);
}

std::unique_ptr<UnitFileParserM24_ver101> makeParser(std::uint16_t version, SingleFile& f) {
    if (version >= 117)
        return std::make_unique<UnitFileParserM24_ver117>(f);
    if (version >= 115)
        return std::make_unique<UnitFileParserM24_ver115>(f);
    if (version >= 114)
        return std::make_unique<UnitFileParserM24_ver114>(f);
    if (version >= 109)
        return std::make_unique<UnitFileParserM24_ver109>(f);
    if (version >= 102)
        return std::make_unique<UnitFileParserM24_ver102>(f);
    return std::make_unique<UnitFileParserM24_ver101>(f);
}

// Record 4 of `words` words built by hand: three profiles, dose words and filters as the layout lays
// them out.
std::vector<std::uint16_t> setupWords(std::size_t words) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2024, 2, 29);
    w[1] = RecordStreamWriter::packTime(6, 30, 0);
    w[2] = 4;  // device function
    w[5] = 0x0102;
    w[7] = 1;
    w[8] = 3;      // profiles
    w[9] = 12;     // start delay
    w[10] = 60;    // integration time
    w[14] = 6;     // spectrum filter
    w[15] = 0x9;   // spectrum flags: bit 3
    w[16] = 480;   // exposure
    w[17] = 1;     // option
    w[18] = 1;     // compensation filter
    w[19] = 1300;  // ult threshold 1
    w[21] = 1320;  // ult threshold 3
    w[23] = 1410;  // peak threshold 2
    w[25] = 850;   // criterion 1
    w[27] = 3;     // exchange rate 1
    w[32] = 720;   // threshold 3
    w[34] = 0x03;  // summary mask
    w[35] = 15;    // start sync, minutes
    if (words > 39) {
        w[39] = 1;  // pause 1 enabled, 12:15 to 13:00
        w[40] = (12 << 8) | 15;
        w[41] = 13 << 8;
    }
    if (words > 59)
        w[59] = 0;
    return w;
}

// A parser of `version` with its results prepared.
struct Fed {
    explicit Fed(std::uint16_t version) : parser(makeParser(version, file)) {
        parser->resetFileResults();
        parser->measureInfo->channelsInfo.front().mode = ChannelInfo::acousticMode;
    }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(*parser, w); }
    ChannelInfo& channel() { return parser->measureInfo->channelsInfo.front(); }
    ProfileResults& profile(int i) {
        return *std::next(parser->results->channelResults.front().profileResults.begin(), i);
    }

    SingleFile file;
    std::unique_ptr<UnitFileParserM24_ver101> parser;
};

template <class Seq>
Seq* findKind(std::list<Seq>& list, std::int32_t kind) {
    for (auto& s : list)
        if (s.getInfo()->resultType.getSimpleType() == kind)
            return &s;
    return nullptr;
}

}  // namespace

TEST(M24ParserFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    struct Row {
        std::int32_t version;
        std::int32_t chosen;  // 0: UnsupportedFilesysverException
    };
    const Row rows[] = {{-1, 101},  {0, 0},     {100, 0},   {101, 101}, {102, 102}, {108, 102}, {109, 109},
                        {113, 109}, {114, 114}, {115, 115}, {116, 115}, {117, 117}, {130, 117}, {1000, 117}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        const std::int32_t model = code(L"M24");
        if (r.chosen == 0) {
            try {
                registry.choose(model, 0, r.version, model, 0);
                ADD_FAILURE() << "no exception";
            } catch (const UnsupportedFilesysverException& e) {
                EXPECT_EQ(e.minVersion(), 101);
            }
            continue;
        }
        const auto c = registry.choose(model, 0, r.version, model, 0);
        EXPECT_EQ(c.family, L"M24");
        SingleFile f;
        const auto parser = c.make(f);
        auto* m24 = dynamic_cast<UnitFileParserM24_ver101*>(parser.get());
        ASSERT_NE(m24, nullptr);
        EXPECT_EQ(std::wstring(m24->parserName()), L"UnitFileParserM24_ver" + std::to_wstring(r.chosen));
    }
}

TEST(M24SetupRecord, HandBuiltByVersion) {
    struct Row {
        std::uint16_t version;
        std::size_t words;
    };
    const Row rows[] = {{101, 39}, {102, 39}, {109, 54}, {114, 54}, {115, 54}, {117, 60}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        Fed f(row.version);
        auto m24 = dynamic_cast<UnitFileParserM24_ver102*>(f.parser.get());
        if (m24)
            m24->profileNames = {L"ONE", L"TWO", L"THREE"};
        RecordStreamWriter w;
        w.record(4, setupWords(row.words));
        f.feed(w);
        const MeasureInfo& m = *f.parser->measureInfo;
        const DoseMeterInfo& d = m.doseMeterInfo;
        EXPECT_EQ(m.measureDateTime.GetDay(), 29);
        EXPECT_EQ(f.parser->setupFlags, 0x01E2);
        EXPECT_EQ(f.channel().profilesInfo.size(), 3u);
        EXPECT_EQ(m.startDelayInfo.startDelay.span, 12000);
        EXPECT_EQ(f.channel().spectrumInfo.filter, FilterType(1, false, 6));
        EXPECT_EQ(f.channel().spectrumInfo.loggerMask, 1);
        EXPECT_EQ(d.doseExposureTime.span, 480 * 60000);
        EXPECT_EQ(d.featuresMask & 0x43Bu, 0x43Bu);
        EXPECT_TRUE(f.channel().micInfo.compFilter);
        EXPECT_EQ(d.ultThresholdLevel, Db100::fromRaw(13000));
        EXPECT_EQ(d.ultThresholdLevel_3, Db100::fromRaw(13200));
        EXPECT_EQ(d.peakcThresholdLevel_2, Db100::fromRaw(14100));
        EXPECT_EQ(d.doseCriterionLevel, Db100::fromRaw(8500));
        EXPECT_EQ(d.doseExchangeRate, 3);
        EXPECT_EQ(d.doseThresholdLevel_3, Db100::fromRaw(7200));
        EXPECT_EQ(m.summaryResLoggerMask, 3u);
        EXPECT_EQ(m.featuresMask & 0x40u, 0x40u);
        ASSERT_TRUE(m.startSync.has_value());
        EXPECT_EQ(m.startSync->span, 15 * 60000);
        EXPECT_EQ(f.channel().profilesInfo.itemAt(2)->profileName, row.version >= 102 ? L"THREE" : L"");
        if (row.version >= 109) {
            ASSERT_EQ(m.pauseInfo.pauses.size(), 5u);
            EXPECT_TRUE(m.pauseInfo.pauses[0].enabled);
            EXPECT_EQ(m.pauseInfo.pauses[0].start.span, (12 * 60 + 15) * 60000);
            EXPECT_EQ(m.pauseInfo.pauses[0].stop.span, 13 * 60 * 60000);
            EXPECT_FALSE(m.pauseInfo.pauses[4].enabled);
            EXPECT_EQ(m.featuresMask & MeasureInfo::pauseInfoBit, MeasureInfo::pauseInfoBit);
        } else {
            EXPECT_TRUE(m.pauseInfo.pauses.empty());
        }
        EXPECT_EQ(d.lex8hMode.has_value(), row.version >= 117);

        // One word short: kind 1 with the version's minimum.
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(row.words - 1));
        try {
            f.feed(shortRecord);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.expectedLength(), static_cast<int>(row.words));
        }
    }
}

TEST(M24SetupRecord, EdgesOfDateProfilesFiltersAndLexMode) {
    // A date word of 0xFFFF: the file's own time plus the start delay.
    {
        Fed f(101);
        f.file.headerInfo.date =
            DateTime(RecordStreamWriter::packDate(2024, 6, 3), RecordStreamWriter::packTime(8, 0, 0));
        std::vector<std::uint16_t> w = setupWords(39);
        w[0] = 0xFFFF;
        RecordStreamWriter r;
        r.record(4, w);
        f.feed(r);
        const DateTime& start = f.parser->measureInfo->measureDateTime;
        EXPECT_EQ(start.GetDay(), 3);
        EXPECT_EQ(start.GetMsOfDay(), (8 * 3600 + 12) * 1000);
    }
    // 100 profiles are made, 101 refused.
    for (const std::uint16_t profiles : {std::uint16_t{100}, std::uint16_t{101}}) {
        Fed f(101);
        std::vector<std::uint16_t> w = setupWords(39);
        w[8] = profiles;
        RecordStreamWriter r;
        r.record(4, w);
        if (profiles > 100) {
            EXPECT_THROW(f.feed(r), InvalidFileFormatException);
        } else {
            f.feed(r);
            EXPECT_EQ(f.channel().profilesInfo.size(), 100u);
        }
    }
    // The M24 filter table: 1 is code 0, 5 and 4 are not codes.
    struct FilterRow {
        std::uint16_t word;
        std::int32_t spectrum;                // 0xFFFF: no filter
        std::optional<std::int32_t> profile;  // none: left as it was
    };
    const FilterRow filters[] = {{1, 0, 0},
                                 {2, 2, 2},
                                 {4, 0xFFFF, std::nullopt},
                                 {5, 0xFFFF, std::nullopt},
                                 {9, 9, 9},
                                 {0, 0xFFFF, std::nullopt}};
    for (const FilterRow& row : filters) {
        SCOPED_TRACE(row.word);
        Fed f(102);
        std::vector<std::uint16_t> w = setupWords(39);
        w[14] = row.word;
        RecordStreamWriter r;
        r.record(4, w);
        r.beginRecord(5).word(0x0100).record(6, {4, row.word, 0x5, row.word, 0}).endRecord();
        f.feed(r);
        EXPECT_EQ(f.channel().spectrumInfo.filter, FilterType(1, false, row.spectrum));
        const ProfileInfo& p = *f.channel().profilesInfo.itemAt(0);
        EXPECT_EQ(p.detector, 4);
        EXPECT_EQ(p.buffer, 0x5u);
        EXPECT_EQ(p.filter, row.profile ? FilterType(0, false, *row.profile) : ProfileInfo(1, 1).filter);
        EXPECT_EQ(p.peakFilter.has_value(), row.profile.has_value());
        EXPECT_EQ(f.channel().calibrationInfo.calibrationFactor,
                  ChannelInfo(1).calibrationInfo.calibrationFactor);
    }
    // Word 59 of version 117: 0 and 1 set the reference of LEX,8h, 2 leaves it.
    for (const std::uint16_t word : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{2}}) {
        Fed f(117);
        std::vector<std::uint16_t> w = setupWords(60);
        w[59] = word;
        RecordStreamWriter r;
        r.record(4, w);
        f.feed(r);
        const auto& mode = f.parser->measureInfo->doseMeterInfo.lex8hMode;
        EXPECT_EQ(mode.has_value(), word <= 1);
        if (mode) {
            EXPECT_EQ(static_cast<std::int32_t>(*mode), word);
        }
    }
}

// Record 7: dose blocks only; Lc-a on profile 1 from 102; upper-limit time and peak count everywhere.
TEST(M24MainResults, HandBuiltDoseBlocksByVersion) {
    for (const std::uint16_t v : classVersions) {
        SCOPED_TRACE(v);
        Fed f(v);
        RecordStreamWriter w;
        w.record(4, setupWords(v >= 117 ? 60 : v >= 109 ? 54 : 39));
        w.beginRecord(7).word(0x03);
        for (int p = 1; p <= 2; ++p) {
            const std::uint16_t lav = p == 1 ? 0xD000 : 8000;  // profile 1: undefined LAV, defined TLAV
            w.record(8, {static_cast<std::uint16_t>(p == 1 ? 600 : 7), 0, 9000, 8100, 8800, 6000, 7700, 7800,
                         7500, 7300, 7200, lav, 7900, 1, 90, 0, 12, 0, 0});
        }
        w.endRecord();
        f.feed(w);
        const DoseMeterResults& first = f.profile(0).doseMeterResults;
        const DoseMeterResults& second = f.profile(1).doseMeterResults;
        const bool lca = v >= 102;
        EXPECT_EQ(first.peak, Db100::fromRaw(9000));
        EXPECT_EQ(first.leq, Db100::fromRaw(7800));
        EXPECT_EQ(first.lca, lca ? Db100::fromRaw(7500) : DoseMeterResults().lca);
        EXPECT_EQ(second.lca, DoseMeterResults().lca);
        EXPECT_EQ(first.tlav, Db100::fromRaw(7900));
        EXPECT_EQ(first.undefinedMask, 0x180u);
        EXPECT_TRUE(first.underrange);
        EXPECT_EQ(first.ult.span, 90000);
        EXPECT_EQ(second.ult.span, 90000);
        EXPECT_EQ(second.pctc, 12);
        EXPECT_EQ(first.measureTime.span, 600000);
        EXPECT_EQ(second.overloadTime.span, 7000);
        EXPECT_EQ(first.doseMeterResultsMask, 0x1403FFu | (lca ? 0x200000u : 0u));
        EXPECT_EQ(second.doseMeterResultsMask, 0x1403FFu);
        // No follow-up: profile 2 keeps its own measurement time.
        EXPECT_EQ(second.measureTime.span, DoseMeterResults().measureTime.span);
        EXPECT_TRUE(f.parser->results->resultsMask.test(2));

        // A block of 18 words is refused (the H51 needs 17).
        RecordStreamWriter bad;
        bad.beginRecord(7).word(0x01).record(8, std::vector<std::uint16_t>(18, 0)).endRecord();
        try {
            f.feed(bad);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.expectedLength(), 19);
        }
    }
}

TEST(M24Records, NamesUnitAndCalibrationByVersion) {
    // Record 88: blank unit name leaves the unit's name; the profile names reach record 4's profiles.
    {
        Fed f(102);
        f.parser->settings->unitInfo.unitName = L"KEPT";
        RecordStreamWriter w;
        w.beginRecord(88).word(0).text(" \0 ", 14, ' ').word(0).text("SETUP B", 10, '\0');
        w.word(0)
            .text("  LEFT", 10, ' ')
            .word(0)
            .text("RIGHT", 10, '\0')
            .word(0)
            .text("", 10, '\0')
            .endRecord();
        w.record(4, setupWords(39));
        f.feed(w);
        const UnitInfo& u = f.parser->settings->unitInfo;
        EXPECT_EQ(u.unitName, L"KEPT");
        EXPECT_EQ(u.featMask & 0x8u, 0u);
        EXPECT_EQ(u.setupName, L"SETUP B");
        EXPECT_EQ(u.featMask & 0x10u, 0x10u);
        EXPECT_EQ(f.channel().profilesInfo.itemAt(0)->profileName, L"LEFT");
        EXPECT_EQ(f.channel().profilesInfo.itemAt(1)->profileName, L"RIGHT");
        RecordStreamWriter bad;
        bad.record(88, std::vector<std::uint16_t>(31, 0x2020));
        EXPECT_THROW(f.feed(bad), InvalidFileFormatException);
    }
    // Record 2: 102 adds the microphone and, from 12 words, the unit number's high half; 114 reads
    // its own layout without the level-meter version.
    struct UnitRow {
        std::uint16_t version;
        std::size_t words;
        std::int32_t unitNumber;
        std::int32_t microphone;
        std::uint32_t featMask;  // of bits 0 to 2
        std::int32_t levelMeter;
    };
    const UnitRow units[] = {
        {101, 12, 0x2424, -1, 0x3, 100},
        {102, 11, 0x2424, 0x50001, 0x7, 100},
        {102, 12, 0x32424, 0x50001, 0x7, 100},
        {114, 12, 0x32424, 0x50001, 0x7, -1},
    };
    for (const UnitRow& row : units) {
        SCOPED_TRACE(std::to_string(row.version) + " " + std::to_string(row.words));
        Fed f(row.version);
        std::vector<std::uint16_t> w = {
            0x2424, 108, 210, RecordStreamWriter::packDate(2023, 9, 1), 1, 0, row.version, 100, 4, 1, 5, 3};
        w.resize(row.words);
        RecordStreamWriter r;
        r.record(2, w);
        f.feed(r);
        const UnitInfo& u = f.parser->settings->unitInfo;
        EXPECT_EQ(u.unitNumber, row.unitNumber);
        EXPECT_EQ(u.microphoneSN, row.microphone);
        EXPECT_EQ(u.featMask & 0x7u, row.featMask);
        EXPECT_EQ(u.softwareSubVersion, 4);
        EXPECT_EQ(u.levelMeterVersion.int100,
                  row.levelMeter == -1 ? UnitInfo().levelMeterVersion.int100 : row.levelMeter);
    }
    // 114 needs 12 words.
    {
        Fed f(114);
        RecordStreamWriter r;
        r.record(2, {0x2424, 108, 210, 0, 1, 0, 114, 100, 4, 1, 5});
        try {
            f.feed(r);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.expectedLength(), 12);
        }
    }
    // Record 71: 115 carries a level behind each factor; the factors are hundredths in every M24.
    for (const std::uint16_t v : {std::uint16_t{114}, std::uint16_t{115}}) {
        Fed f(v);
        RecordStreamWriter r;
        r.record(71, {1, 0, 0, static_cast<std::uint16_t>(-12), 9400, 0xFFFF, 0, 0xFFFF, 8, 9410});
        f.feed(r);
        const ChannelInfo& ch = f.channel();
        EXPECT_EQ(ch.preCalibrationInfo.calibrationFactor, Db100::fromRaw(-12));
        if (v >= 115) {
            EXPECT_EQ(ch.preCalibrationInfo.calibrationLevel, Db100::fromRaw(9400));
            EXPECT_EQ(ch.postCalibrationInfo.calibrationType, -1);
            EXPECT_EQ(ch.postCalibrationInfo.calibrationFactor, Db100::fromRaw(8));
            EXPECT_EQ(ch.postCalibrationInfo.calibrationLevel, Db100::fromRaw(9410));
        } else {
            EXPECT_FALSE(ch.preCalibrationInfo.calibrationLevel.has_value());
            EXPECT_EQ(ch.postCalibrationInfo.calibrationType,
                      9400);  // four words each: word 4 is the post type
        }
    }
}

// The flags word of each logger record: bit 0 the overload periods, bit 1 the high-vibration list,
// bit 2 (from 114) the no-motion list.
TEST(M24Logger, FlagWordsToOverloadsAndTimeLists) {
    struct Row {
        std::uint16_t version;
        std::vector<std::uint16_t> flags;  // of records 1000 ms long
        RangeList overloads, highVibration, noMotion;
    };
    const Row rows[] = {
        {101, {1, 1, 2, 4}, {1, 2000}, {2001, 3000}, {}},
        {114, {1, 1, 2, 4}, {1, 2000}, {2001, 3000}, {3001, 4000}},
        {114, {7, 0, 6}, {1, 1000}, {1, 1000, 2001, 3000}, {1, 1000, 2001, 3000}},
        {102, {6, 6}, {}, {1, 1000, 1001, 2000}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        Fed f(row.version);
        UnitFileParserG3x_ver514::OverloadMap overloads;
        RangeList high, still;
        for (std::size_t i = 0; i < row.flags.size(); ++i) {
            const auto rec = model_tests::bytesOf({row.flags[i], 5000});
            const auto start = static_cast<std::int64_t>(1000 * i + 1);
            f.parser->collectLoggerRecordFlags(rec.data(), 4, start, start + 999, overloads);
            f.parser->collectLoggerTimeLists(rec.data(), 4, start, start + 999, high, still);
        }
        EXPECT_EQ(overloads.empty() ? RangeList{} : overloads.at(0), row.overloads);
        EXPECT_EQ(high, row.highVibration);
        EXPECT_EQ(still, row.noMotion);
    }
}

TEST(M24Files, KitFilesReadBackByVersion) {
    for (const std::uint16_t v : classVersions) {
        SCOPED_TRACE(v);
        M24FileOptions o;
        o.fileSystemVersion = v;
        Parsed p(m24SummaryFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        const UnitInfo& u = p.file.settInfo.unitInfo;
        EXPECT_EQ(u.unitNumber, v >= 102 ? 0x12424 : 0x2424);
        EXPECT_EQ(u.microphoneSN, v >= 102 ? 424242 : -1);
        EXPECT_EQ(u.unitName, v >= 102 ? L"M24 UNIT" : L"");
        EXPECT_EQ(p.channel().profilesInfo.itemAt(1)->profileName, v >= 102 ? L"P2" : L"");
        EXPECT_EQ(p.channel().profilesInfo.itemAt(1)->filter, FilterType(0, false, 2));
        EXPECT_EQ(p.channel().profilesInfo.itemAt(1)->peakFilter, FilterType(0, false, 0));
        EXPECT_EQ(p.channel().spectrumInfo.filter, FilterType(1, false, 0));
        EXPECT_EQ(p.file.settInfo.measureInfo.pauseInfo.pauses.size(), v >= 109 ? 5u : 0u);
        EXPECT_EQ(p.file.settInfo.measureInfo.doseMeterInfo.lex8hMode.has_value(), v >= 117);
        for (int i = 0; i < 3; ++i) {
            const DoseMeterResults& r = p.profile(i).doseMeterResults;
            EXPECT_EQ(r.peak, Db100::fromRaw(m24LevelWord(i + 1, 0, 0)));
            EXPECT_EQ(r.tlav, Db100::fromRaw(m24LevelWord(i + 1, 10, 0)));
            EXPECT_EQ(r.ult.span, 1000 * std::int64_t{m24UltSeconds(i + 1, 0)});
            EXPECT_EQ(r.pctc, static_cast<std::int32_t>(m24PeakCount(i + 1, 0)));
        }
        EXPECT_EQ(p.profile(0).doseMeterResults.lca,
                  v >= 102 ? Db100::fromRaw(m24LevelWord(1, 6, 0)) : DoseMeterResults().lca);
        EXPECT_EQ(p.channel().preCalibrationInfo.calibrationLevel.has_value(), v >= 115);
    }
}

// The summary-result sequences of each builder: the kinds per profile, the dose masks, the overload
// from bytes 44-47, the idle time from byte 84; decoded values are the kit's.
TEST(M24Summary, SequencesByVersionAndProfile) {
    struct Row {
        std::uint16_t version;
        int profiles;
        std::vector<std::int32_t> first, others;  // stored value kinds of profile 1 and the others
        std::uint32_t firstMask, otherMask;
    };
    const std::vector<std::int32_t> base = {1, 7, 2, 3, 5, 6, 8, 9, 19, 20, 91, 145};
    const std::vector<std::int32_t> withLca = {1, 7, 2, 3, 5, 6, 173, 8, 9, 19, 20, 91, 145};
    const std::vector<std::int32_t> idleLca = {1, 7, 2, 3, 5, 6, 173, 8, 9, 19, 20, 91, 220, 145};
    const std::vector<std::int32_t> idle = {1, 7, 2, 3, 5, 6, 8, 9, 19, 20, 91, 220, 145};
    const Row rows[] = {
        {101, 3, base, base, 0x1403FF, 0x1403FF},
        {102, 3, withLca, base, 0x3403FF, 0x1403FF},
        {109, 3, withLca, base, 0x3403FF, 0x1403FF},
        {114, 3, idleLca, idle, 0x13403FF, 0x11403FF},
        {117, 3, idleLca, idle, 0x13403FF, 0x11403FF},
        // One profile: a copy of 42 bytes holds neither overload nor idle time.
        {114, 1, withLca, {}, 0x3403FF, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + ", " + std::to_string(row.profiles) + " profiles");
        M24FileOptions o;
        o.fileSystemVersion = row.version;
        o.profiles = row.profiles;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        Parsed p(m24LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        for (int i = 0; i < row.profiles; ++i) {
            SCOPED_TRACE(i);
            ProfileResults& pr = p.profile(i);
            std::vector<std::int32_t> kinds;
            for (auto& s : pr.loggerSequences) {
                const std::int32_t kind = s.getInfo()->resultType.getSimpleType();
                static const std::set<std::int32_t> derived = {21, 22, 23, 26, 27, 71, 144, 174, 281};
                if (!s.getInfo()->isSummaryResults() || derived.count(kind) != 0)
                    continue;  // the derived dose values follow the completion
                kinds.push_back(kind);
                // Overload follows profile 2's time (cycle number c, so none in cycle 0).
                const auto values = readAll(s);
                ASSERT_EQ(values.size(), 3u);
                Db100 v;
                DateTimeSpan t, step;
                unsigned char status = 0;
                ASSERT_TRUE(s.getRecord(2, v, t, status, step));
                EXPECT_EQ(status != 0, row.profiles > 1) << kind;
            }
            EXPECT_EQ(kinds, i == 0 ? row.first : row.others);
            ASSERT_EQ(pr.extraSequences7.size(), 1u);
            auto& doseSeq = pr.extraSequences7.front();
            const auto records = readAll(doseSeq);
            // The layout's mask and the values the first record carries.
            EXPECT_EQ(static_cast<std::uint32_t>(doseSeq.getInfo()->mainResValue1),
                      (i == 0 ? row.firstMask : row.otherMask) | records.at(0).doseMeterResultsMask);
            ASSERT_EQ(records.size(), 3u);
            for (const int c : {0, 2}) {
                const DoseMeterResults& r = records[static_cast<std::size_t>(c)];
                EXPECT_EQ(r.peak, Db100::fromRaw(m24LevelWord(i + 1, 0, c)));
                EXPECT_EQ(r.lav, Db100::fromRaw(m24LevelWord(i + 1, 9, c)));
                EXPECT_EQ(r.pctc, static_cast<std::int32_t>(m24PeakCount(i + 1, c)));
                EXPECT_EQ(r.lca, row.version >= 102 && i == 0 ? Db100::fromRaw(m24LevelWord(1, 6, c))
                                                              : DoseMeterResults().lca);
                EXPECT_EQ(r.overloadTime.span, row.profiles > 1 ? 1000 * c : 0);
                const bool idleTime = row.version >= 114 && row.profiles == 3;
                EXPECT_EQ((r.doseMeterResultsMask & 0x1000000u) != 0, idleTime);
                if (idleTime) {
                    EXPECT_EQ(r.idle.span, 1000 * std::int64_t{m24IdleSeconds(c)});
                }
            }
            if (row.version >= 114 && row.profiles == 3) {
                auto* idleSeq = findKind(pr.loggerSequences, 220);
                ASSERT_NE(idleSeq, nullptr);
                EXPECT_EQ(readAll(*idleSeq).back(), Db100::fromRaw(100 * std::int64_t{m24IdleSeconds(2)}));
            }
            auto* peakCount = findKind(pr.loggerSequences, 145);
            ASSERT_NE(peakCount, nullptr);
            EXPECT_EQ(readAll(*peakCount).front(),
                      Db100::fromRaw(100 * std::int64_t{m24PeakCount(i + 1, 0)}));
        }
        // The statistics and the spectrum of the summary blocks, in hundredths.
        ASSERT_EQ(p.profile(0).statSequences.size(), 1u);
        const auto stats = readAll(p.profile(0).statSequences.front());
        ASSERT_EQ(stats.size(), 3u);
        EXPECT_EQ(stats[2].stats, (std::vector<Db100>{Db100::fromRaw(m24StatWord(1, 0, 2)),
                                                      Db100::fromRaw(m24StatWord(1, 1, 2))}));
        ASSERT_EQ(p.channelResults().octave1_1Sequences.size(), 1u);
        const auto spectra = readAll(p.channelResults().octave1_1Sequences.front());
        ASSERT_EQ(spectra.size(), 3u);
        EXPECT_EQ(spectra[0].octaves.at(3), Db100::fromRaw(m24OctaveWord(3, 0)));
    }
}

// Stored spectra of records 48 and 50 give no sequence in an M24 file; record 14 does.
TEST(M24Summary, NoSpectraOfRecords48And50) {
    RecordStreamWriter extra;
    for (const std::uint8_t id : {std::uint8_t{48}, std::uint8_t{50}})
        extra.record(id, {0, 2000, 1, 0, 6100});
    M24FileOptions o;
    o.summaryStatistics = false;
    o.summaryRecords = extra.take();
    o.loggerRecords = 10;
    Parsed p(m24LoggerFile(o));
    ASSERT_FALSE(p.file.partlyRead);
    ASSERT_EQ(p.channelResults().octave1_1Sequences.size(), 1u);
    EXPECT_EQ(p.channelResults().octave1_1Sequences.front().getInfo()->resultType,
              ComplexResultType(6, 4, 0));
    EXPECT_TRUE(p.channelResults().octave1_3Sequences.empty());
}

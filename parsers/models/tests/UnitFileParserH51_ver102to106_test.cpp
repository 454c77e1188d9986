// H51 file versions 102 to 106: levels in hundredths and the logger flags word from 103, the filter
// tables of 104. Tables by version; small records built by hand from the layouts beside the kit's
// round trips.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserH51_ver103_LoggerSeqConvFunc.hpp"
#include "parsers/models/UnitFileParserH51_ver106.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::bytesOf;
using model_tests::readAll;
using model_tests::withRecords;

constexpr std::uint16_t versions[] = {101, 102, 103, 104, 105, 106};

int levelScale(std::uint16_t version) {
    return version >= 103 ? 1 : 10;
}

std::unique_ptr<UnitFileParserH51_ver101> makeParser(std::uint16_t version, SingleFile& f) {
    switch (version) {
        case 101:
            return std::make_unique<UnitFileParserH51_ver101>(f);
        case 102:
            return std::make_unique<UnitFileParserH51_ver102>(f);
        case 103:
            return std::make_unique<UnitFileParserH51_ver103>(f);
        case 104:
            return std::make_unique<UnitFileParserH51_ver104>(f);
        case 105:
            return std::make_unique<UnitFileParserH51_ver105>(f);
        default:
            return std::make_unique<UnitFileParserH51_ver106>(f);
    }
}

// A parser of `version` with its results prepared and a record 4 of one sound channel and two
// profiles whose spectrum filter word is `filterWord`.
struct Fed {
    Fed(std::uint16_t version, std::uint16_t filterWord = 3) : parser(makeParser(version, file)) {
        parser->resetFileResults();
        parser->measureInfo->channelsInfo.front().mode = ChannelInfo::acousticMode;
        std::vector<std::uint16_t> setup(34, 0);
        setup[7] = 1;
        setup[8] = 2;
        setup[14] = filterWord;
        RecordStreamWriter w;
        w.record(4, setup);
        feed(w);
    }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(*parser, w); }
    ChannelInfo& channel() { return parser->measureInfo->channelsInfo.front(); }

    SingleFile file;
    std::unique_ptr<UnitFileParserH51_ver101> parser;
};

}  // namespace

TEST(H51Versions102To106, MainResultsAndCalibrationScaleByVersion) {
    for (const std::uint16_t v : versions) {
        SCOPED_TRACE(v);
        for (const bool dose : {false, true}) {
            H51FileOptions o;
            o.fileSystemVersion = v;
            o.dose = dose;
            Parsed p(h51SummaryFile(o));
            ASSERT_FALSE(p.file.partlyRead);
            const int scale = levelScale(v);
            if (dose) {
                const DoseMeterResults& r = p.profile(0).doseMeterResults;
                EXPECT_EQ(r.peak, Db100::fromRaw(scale * h51LevelWord(1, 0, 0)));
                EXPECT_EQ(r.lav, Db100::fromRaw(scale * h51LevelWord(1, 9, 0)));
            } else {
                const SLMResults& r = p.profile(1).slmResults;
                EXPECT_EQ(r.leq, Db100::fromRaw(scale * h51LevelWord(2, 5, 0)));
            }
            // The kit writes a pre-calibration factor word of -3.
            EXPECT_EQ(p.channel().preCalibrationInfo.calibrationFactor, Db100::fromRaw(-3 * scale));
            EXPECT_EQ(p.file.settInfo.features & 0x2u, v >= 103 ? 0x2u : 0u);
        }
    }
}

// A meter block and a calibration record written by hand: a word of 6000 is 60.00 dB from 103 on and
// 600.00 dB before.
TEST(H51Versions102To106, HandBuiltMeterBlockAndCalibration) {
    for (const std::uint16_t v : versions) {
        SCOPED_TRACE(v);
        Fed f(v);
        RecordStreamWriter w;
        w.beginRecord(7).word(0x01);
        w.record(8, {30, 0, 6000, 5900, 6100, 5000, 5500, 5800, 0xD000, 5200, 5100, 0, 0, 0, 0, 0, 0x40});
        w.endRecord();
        w.record(71, {1, 0, 0, static_cast<std::uint16_t>(-25), 2, 0, 0, 40});
        f.feed(w);
        const ProfileResults& pr = f.parser->results->channelResults.front().profileResults.front();
        const int scale = levelScale(v);
        EXPECT_EQ(pr.slmResults.peak, Db100::fromRaw(6000 * scale));
        EXPECT_EQ(pr.slmResults.leq, Db100::fromRaw(5800 * scale));
        EXPECT_EQ(pr.slmResults.undefinedMask, 0x40u);  // lden
        EXPECT_EQ(pr.slmResults.measureTime.span, 30000);
        EXPECT_EQ(f.channel().preCalibrationInfo.calibrationFactor, Db100::fromRaw(-25 * scale));
        EXPECT_EQ(f.channel().postCalibrationInfo.calibrationFactor, Db100::fromRaw(40 * scale));
    }
}

// Record 23 from 103 on keeps the levels' numbers only; before, the profiles' statistics.
TEST(H51Versions102To106, StatisticsRecordByVersion) {
    for (const std::uint16_t v : versions) {
        SCOPED_TRACE(v);
        Fed f(v);
        RecordStreamWriter w;
        // Mask 0b11, two profiles, two levels: L1 then L90, each with one word per profile.
        w.record(23, {0x0203, 2, 1, 650, 660, 90, 450, 460});
        f.feed(w);
        EXPECT_EQ(f.parser->measureInfo->statInfo.statN, (std::vector<std::int32_t>{1, 90}));
        const ProfileResults& second =
            *std::next(f.parser->results->channelResults.front().profileResults.begin());
        if (v >= 103) {
            EXPECT_TRUE(second.statResults.empty());
            EXPECT_FALSE(f.parser->results->resultsMask.test(ProfileResults::statResultsBit));
        } else {
            ASSERT_EQ(second.statResults.size(), 1u);
            EXPECT_EQ(second.statResults.front().stats,
                      (std::vector<Db100>{Db100::fromRaw(6600), Db100::fromRaw(4600)}));
        }
        // Too short for its levels: kind 1 with the words it needs.
        RecordStreamWriter bad;
        bad.record(23, {0x0203, 2, 1, 650, 660, 90});
        try {
            f.feed(bad);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.expectedLength(), 8);
        }
    }
}

TEST(H51Versions102To106, StoredStatisticsDecodeByVersion) {
    StatResults r(SeqInfo(0, ComplexResultType(77, 0), nullptr, nullptr, nullptr, false));
    r.getInfo()->prof = 1;
    const auto bytes = bytesOf({0x0203, 2, 1, 650, 660, 90, 450, 460});
    MemoryStream a(bytes);
    UnitFileParserH51_ver101::readStatValues(a, 8, r);
    EXPECT_EQ(r.stats, (std::vector<Db100>{Db100::fromRaw(6600), Db100::fromRaw(4600)}));
    MemoryStream b(bytes);
    UnitFileParserH51_ver103::readStatValues(b, 8, r);
    EXPECT_EQ(r.stats, (std::vector<Db100>{Db100::fromRaw(660), Db100::fromRaw(460)}));
}

// The logger record of 103: a flags word, then the levels as they stand.
TEST(H51Versions102To106, LoggerRecordSizeLevelsAndOverloadPeriods) {
    Fed f(103);
    auto& profiles = f.channel().profilesInfo;
    profiles.itemAt(0)->buffer = 0b1011;
    profiles.itemAt(1)->buffer = 0;
    EXPECT_EQ(f.parser->getLoggerRecordSize(), 8u);

    // A record built by hand: flags 0x0001, levels 6000, 0xD000, -120.
    const auto record = bytesOf({0x0001, 6000, 0xD000, static_cast<std::uint16_t>(-120)});
    const char* raw = reinterpret_cast<const char*>(record.data());
    const SeqInfo info;
    for (const auto& [offset, value] : {std::pair{2, 6000}, std::pair{6, -120}}) {
        UnitFileParserH51_ver103_LoggerSeqConvFunc conv(offset, 0);
        Db100 v;
        bool overload = false;
        conv.convert(raw, info, v, overload, DateTimeSpan(), DateTimeSpan());
        EXPECT_EQ(v, Db100::fromRaw(value));
        EXPECT_TRUE(overload);
    }
    EXPECT_TRUE(UnitFileParserH51_ver103_LoggerSeqConvFunc(4, 0).isSpecialRecord(raw));

    // Flags of consecutive records of 1000 ms: runs of overloaded records give one period each.
    struct Row {
        std::vector<std::uint16_t> flags;
        RangeList periods;
    };
    const Row rows[] = {
        {{1, 1, 1}, {1, 3000}},
        {{1, 1, 0, 1}, {1, 2000, 3001, 4000}},
        {{0, 2, 0}, {}},  // bit 1 is no overload
    };
    for (const Row& row : rows) {
        UnitFileParserG3x_ver514::OverloadMap map;
        for (std::size_t i = 0; i < row.flags.size(); ++i) {
            const auto rec = bytesOf({row.flags[i], 0, 0, 0});
            const auto start = static_cast<std::int64_t>(1000 * i + 1);
            f.parser->collectLoggerRecordFlags(rec.data(), 8, start, start + 999, map);
        }
        EXPECT_EQ(map.empty() ? RangeList{} : map.at(0), row.periods);
    }
}

TEST(H51Versions102To106, LoggerFileRoundTrip) {
    for (const std::uint16_t v : {std::uint16_t{102}, std::uint16_t{103}, std::uint16_t{106}}) {
        SCOPED_TRACE(v);
        H51FileOptions o;
        o.fileSystemVersion = v;
        o.loggerRecords = 20;
        o.profileBuffer = 0b101;
        Parsed p(h51LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        for (int profile = 0; profile < 2; ++profile) {
            std::vector<Sequence<Db100, SeqInfo>*> levels;
            for (auto& s : p.profile(profile).loggerSequences)
                if (!s.getInfo()->isSummaryResults())
                    levels.push_back(&s);
            ASSERT_EQ(levels.size(), 2u);
            for (std::uint32_t r = 0; r < 20; ++r) {
                Db100 value;
                DateTimeSpan t, step;
                unsigned char status = 0;
                ASSERT_TRUE(levels[1]->getRecord(r, value, t, status, step));
                const std::uint16_t w = h51LoggerWord(profile + 1, r, v);
                EXPECT_EQ(value, Db100::fromRaw(v >= 103 ? w : 10 * (w >> 1))) << r;
                EXPECT_EQ(status != 0, v >= 103 && (h51LoggerFlags(r) & 1) != 0) << r;
            }
        }
    }
}

// The filter tables: record 4's spectrum filter, record 5's profile filter and the event trigger's
// filter, by word and version (none: the filter is left as it was).
TEST(H51Versions102To106, FilterTablesOfRecordsFourFiveAndTriggers) {
    struct Row {
        std::uint16_t word;
        std::int32_t spectrum101, spectrum104;               // record 4 (0xFFFF: no filter)
        std::optional<std::int32_t> profile101, profile104;  // record 5
        std::optional<std::int32_t> trigger101, trigger104;  // record 49, word at 18
    };
    const Row rows[] = {
        {0, 0, 0xFFFF, 0, std::nullopt, 0, 0},
        {1, 0xFFFF, 0, 1, 0, std::nullopt, 0},
        {4, 0xFFFF, 0xFFFF, 4, std::nullopt, std::nullopt, std::nullopt},
        {5, 5, 5, 5, 5, 5, 5},
        {9, 9, 9, 9, 9, 9, 9},
        {10, 0xFFFF, 0xFFFF, 10, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const std::uint16_t v : versions) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(v) + " word " + std::to_string(row.word));
            const bool later = v >= 104;
            Fed f(v, row.word);
            EXPECT_EQ(f.channel().spectrumInfo.filter,
                      FilterType(1, false, later ? row.spectrum104 : row.spectrum101));
            f.channel().profilesInfo.itemAt(0)->filter = FilterType(0, false, 77);
            RecordStreamWriter w;
            w.beginRecord(5).word(0x0100).record(6, {1, row.word, 1, 0, 0}).endRecord();
            w.record(49, {1, 0, 650, 20, 0, 0, 480, 10, 0, row.word, 16});
            f.feed(w);
            const auto profile = later ? row.profile104 : row.profile101;
            EXPECT_EQ(f.channel().profilesInfo.itemAt(0)->filter, FilterType(0, false, profile.value_or(77)));
            const auto trigger = later ? row.trigger104 : row.trigger101;
            const auto& got = f.parser->deviceInfo->eventInfo.trigInfo.triggerFilter;
            EXPECT_EQ(got.has_value(), trigger.has_value());
            if (got && trigger) {
                EXPECT_EQ(*got, FilterType(0, false, *trigger));
            }
        }
    }
}

// The M24K and M24RS dose meters, variants of the M24 109 layout: the factory's rows, record 4's words
// that each version adds (built by hand), the kit's files read back by class, the no-motion flag of
// the logger records, the summary-result sequences and the M24RS file-header text.

#include <gtest/gtest.h>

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
#include "parsers/models/UnitFileParserM24K_ver109.hpp"
#include "parsers/models/UnitFileParserM24RS_ver109.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/M24FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::readAll;

template <class P>
using Fed = model_tests::FedParser<P>;

constexpr std::uint16_t m24rs = 2;
constexpr std::uint16_t m24k = 5;

// Record 4 of the M24 109 layout and beyond, `words` long: one profile, word 37 and word 59 as given.
std::vector<std::uint16_t> setupWords(std::size_t words, std::uint16_t word37, std::uint16_t word59) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2024, 5, 6);
    w[2] = 4;  // dose meter
    w[7] = 1;
    w[8] = 1;   // profiles
    w[18] = 1;  // compensation filter on
    w[37] = word37;
    if (words > 59)
        w[59] = word59;
    return w;
}

template <class Seq>
Seq* findKind(std::list<Seq>& list, std::int32_t kind) {
    for (auto& s : list)
        if (s.getInfo()->resultType.getSimpleType() == kind)
            return &s;
    return nullptr;
}

}  // namespace

TEST(M24VariantFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    struct Row {
        std::uint16_t subType;
        std::int32_t version;
        const wchar_t* chosen;  // null: UnsupportedFilesysverException with `minimum`
        std::int32_t minimum = 0;
    };
    const Row rows[] = {
        {m24k, -1, L"UnitFileParserM24K_ver101"},
        {m24k, 0, L"UnitFileParserM24K_ver101"},
        {m24k, 105, L"UnitFileParserM24K_ver101"},
        {m24k, 106, L"UnitFileParserM24K_ver106"},
        {m24k, 107, L"UnitFileParserM24K_ver107"},
        {m24k, 108, L"UnitFileParserM24K_ver107"},
        {m24k, 109, L"UnitFileParserM24K_ver109"},
        {m24k, 300, L"UnitFileParserM24K_ver109"},
        {6, 106, L"UnitFileParserM24K_ver106"},
        {17, 109, L"UnitFileParserM24K_ver109"},
        {m24rs, -1, L"UnitFileParserM24_ver109"},
        {m24rs, 102, L"UnitFileParserM24_ver109"},
        {m24rs, 101, nullptr, 102},
        {m24rs, 0, nullptr, 102},
        {m24rs, 103, L"UnitFileParserM24RS_ver103"},
        {m24rs, 105, L"UnitFileParserM24RS_ver103"},
        {m24rs, 106, L"UnitFileParserM24RS_ver106"},
        {m24rs, 107, L"UnitFileParserM24RS_ver107"},
        {m24rs, 108, L"UnitFileParserM24RS_ver107"},
        {m24rs, 109, L"UnitFileParserM24RS_ver109"},
        {m24rs, 150, L"UnitFileParserM24RS_ver109"},
    };
    const std::int32_t model = instrument_models::code(L"M24").value_or(-1);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.subType) + " " + std::to_string(r.version));
        if (!r.chosen) {
            try {
                registry.choose(model, r.subType, r.version, model, r.subType);
                ADD_FAILURE() << "no exception";
            } catch (const UnsupportedFilesysverException& e) {
                EXPECT_EQ(e.minVersion(), r.minimum);
            }
            continue;
        }
        SingleFile f;
        const auto parser = registry.choose(model, r.subType, r.version, model, r.subType).make(f);
        auto* m24 = dynamic_cast<UnitFileParserM24_ver109*>(parser.get());
        ASSERT_NE(m24, nullptr);
        EXPECT_EQ(std::wstring(m24->parserName()), r.chosen);
    }
}

// Record 4: M24K 107 reads word 37 into the compensation filter type; 109 (both variants) needs 60
// words and reads word 59; the M24 109 minimum of 54 holds below.
TEST(M24VariantSetup, CompFilterTypeAndLexModeByClass) {
    struct Row {
        std::uint16_t word37;
        std::int32_t filterType;
    };
    for (const Row row : {Row{1, 1}, Row{2, 0}, Row{0, 0}}) {
        SCOPED_TRACE(row.word37);
        Fed<UnitFileParserM24K_ver107> f;
        RecordStreamWriter w;
        w.record(4, setupWords(54, row.word37, 0));
        f.feed(w);
        EXPECT_EQ(f.channel().micInfo.compFilterType, row.filterType);
        EXPECT_EQ(f.channel().micInfo.micFeatures, 0x42u);  // replaces the compensation filter's 0x2
        EXPECT_TRUE(f.channel().micInfo.compFilter);
    }
    {
        Fed<UnitFileParserM24K_ver106> f;
        RecordStreamWriter w;
        w.record(4, setupWords(54, 1, 0));
        f.feed(w);
        EXPECT_EQ(f.channel().micInfo.micFeatures & 0x40u, 0u);
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(53, 1, 0));
        f.expectTooShort(shortRecord, 54);
    }
    for (const std::uint16_t word59 : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{2}}) {
        SCOPED_TRACE(word59);
        Fed<UnitFileParserM24K_ver109> k;
        Fed<UnitFileParserM24RS_ver109> rs;
        RecordStreamWriter w;
        w.record(4, setupWords(60, 1, word59));
        k.feed(w);
        rs.feed(w);
        for (const MeasureInfo* m : {k.parser.measureInfo, rs.parser.measureInfo}) {
            const auto& mode = m->doseMeterInfo.lex8hMode;
            EXPECT_EQ(mode.has_value(), word59 <= 1);
            if (mode) {
                EXPECT_EQ(static_cast<int>(*mode), word59);
            }
        }
        EXPECT_EQ(k.channel().micInfo.compFilterType, 1);
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(59, 1, word59));
        k.expectTooShort(shortRecord, 60);
        rs.expectTooShort(shortRecord, 60);
    }
}

// Record 2 is the M24 114 record in every variant class: 12 words, word 7 not the level-meter version.
TEST(M24VariantRecords, UnitRecordWithoutLevelMeterVersion) {
    const std::vector<std::uint16_t> words = {
        0x2424, 108, 210, RecordStreamWriter::packDate(2023, 9, 1), 1, 5, 101, 100, 4, 1, 5, 3};
    {
        Fed<UnitFileParserM24K_ver101> f;
        RecordStreamWriter w;
        w.record(2, words);
        f.feed(w);
        const UnitInfo& u = f.parser.settings->unitInfo;
        EXPECT_EQ(u.unitNumber, 0x32424);
        EXPECT_EQ(u.microphoneSN, 0x50001);
        EXPECT_EQ(u.levelMeterVersion.int100, UnitInfo().levelMeterVersion.int100);
        RecordStreamWriter shortRecord;
        shortRecord.record(2, std::vector<std::uint16_t>(words.begin(), words.end() - 1));
        f.expectTooShort(shortRecord, 12);
    }
    {
        Fed<UnitFileParserM24RS_ver103> f;
        RecordStreamWriter shortRecord;
        shortRecord.record(2, std::vector<std::uint16_t>(words.begin(), words.end() - 1));
        f.expectTooShort(shortRecord, 12);
    }
}

TEST(M24VariantFiles, KitFilesReadBackByClass) {
    struct Row {
        std::uint16_t subType, version;
        const wchar_t* parser;
        bool calibrationLevel, lexMode;
        std::int32_t filterType;  // -1: word 37 not read
    };
    const Row rows[] = {
        {m24k, 101, L"UnitFileParserM24K_ver101", false, false, -1},
        {m24k, 106, L"UnitFileParserM24K_ver106", true, false, -1},
        {m24k, 107, L"UnitFileParserM24K_ver107", true, false, 1},
        {m24k, 109, L"UnitFileParserM24K_ver109", true, true, 1},
        {m24rs, 103, L"UnitFileParserM24RS_ver103", false, false, -1},
        {m24rs, 106, L"UnitFileParserM24RS_ver106", false, false, -1},
        {m24rs, 107, L"UnitFileParserM24RS_ver107", true, false, -1},
        {m24rs, 109, L"UnitFileParserM24RS_ver109", true, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parser);
        M24FileOptions o;
        o.unitSubType = row.subType;
        o.fileSystemVersion = row.version;
        o.lex8hMode = 0;
        Parsed p(m24SummaryFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        const UnitInfo& u = p.file.settInfo.unitInfo;
        const MeasureInfo& m = p.file.settInfo.measureInfo;
        EXPECT_EQ(u.unitSubType, row.subType);
        EXPECT_EQ(u.unitNumber, 0x12424);
        EXPECT_EQ(u.unitName, L"M24 UNIT");
        EXPECT_EQ(p.channel().profilesInfo.itemAt(2)->profileName, L"P3");
        EXPECT_EQ(m.pauseInfo.pauses.size(), 5u);
        EXPECT_EQ(m.doseMeterInfo.lex8hMode.has_value(), row.lexMode);
        EXPECT_EQ(p.channel().preCalibrationInfo.calibrationLevel.has_value(), row.calibrationLevel);
        if (row.filterType >= 0) {
            EXPECT_EQ(p.channel().micInfo.compFilterType, row.filterType);
            EXPECT_EQ(p.channel().micInfo.micFeatures, 0x42u);
        } else {
            EXPECT_EQ(p.channel().micInfo.micFeatures & 0x40u, 0u);
        }
        EXPECT_EQ(p.profile(1).doseMeterResults.peak, Db100::fromRaw(m24LevelWord(2, 0, 0)));
        EXPECT_EQ(p.profile(0).doseMeterResults.lca, Db100::fromRaw(m24LevelWord(1, 6, 0)));
    }
}

// Bit 2 of a logger record's flags word fills the no-motion list in M24K and from M24RS 106.
TEST(M24VariantLogger, NoMotionFlagByClass) {
    const auto noMotion = [](UnitFileParserM24_ver101& parser) {
        RangeList high, still;
        const auto rec = model_tests::bytesOf({0x6, 5000});
        parser.collectLoggerTimeLists(rec.data(), 4, 1, 1000, high, still);
        EXPECT_EQ(high, (RangeList{1, 1000}));
        return still;
    };
    Fed<UnitFileParserM24K_ver101> k;
    Fed<UnitFileParserM24RS_ver103> rs103;
    Fed<UnitFileParserM24RS_ver106> rs106;
    EXPECT_EQ(noMotion(k.parser), (RangeList{1, 1000}));
    EXPECT_EQ(noMotion(rs103.parser), RangeList{});
    EXPECT_EQ(noMotion(rs106.parser), (RangeList{1, 1000}));
}

// The summary-result sequences: the M24 builder with Lc-a, and the idle time in M24K and from M24RS
// 106; with two profiles both take the overload from byte 44 and the copy holds no idle time.
TEST(M24VariantSummary, KindsMasksAndOverloads) {
    struct Row {
        std::uint16_t subType, version;
        int profiles;
        bool idle;
        std::uint32_t firstMask;
    };
    const Row rows[] = {
        {m24k, 101, 3, true, 0x13403FF},  {m24k, 109, 3, true, 0x13403FF}, {m24rs, 103, 3, false, 0x3403FF},
        {m24rs, 106, 3, true, 0x13403FF}, {m24k, 101, 2, false, 0x3403FF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.subType) + " " + std::to_string(row.version) + " " +
                     std::to_string(row.profiles));
        M24FileOptions o;
        o.unitSubType = row.subType;
        o.fileSystemVersion = row.version;
        o.profiles = row.profiles;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        Parsed p(m24LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        for (int i = 0; i < row.profiles; ++i) {
            SCOPED_TRACE(i);
            ProfileResults& pr = p.profile(i);
            EXPECT_EQ(findKind(pr.loggerSequences, 173) != nullptr, i == 0);
            EXPECT_EQ(findKind(pr.loggerSequences, 220) != nullptr, row.idle);
            auto* leq = findKind(pr.loggerSequences, 6);
            ASSERT_NE(leq, nullptr);
            const auto levels = readAll(*leq);
            ASSERT_EQ(levels.size(), 3u);
            EXPECT_EQ(levels[2], Db100::fromRaw(m24LevelWord(i + 1, 5, 2)));
            Db100 v;
            DateTimeSpan t, step;
            unsigned char overload = 0;
            ASSERT_TRUE(leq->getRecord(2, v, t, overload, step));
            EXPECT_NE(overload, 0);  // profile 2's time of cycle 2
            ASSERT_TRUE(leq->getRecord(0, v, t, overload, step));
            EXPECT_EQ(overload, 0);
            ASSERT_EQ(pr.extraSequences7.size(), 1u);
            auto& dose = pr.extraSequences7.front();
            const auto records = readAll(dose);
            ASSERT_EQ(records.size(), 3u);
            EXPECT_EQ(records[2].overloadTime.span, 2000);
            EXPECT_EQ((records[2].doseMeterResultsMask & 0x1000000u) != 0, row.idle);
            if (row.idle) {
                EXPECT_EQ(records[2].idle.span, 1000 * std::int64_t{m24IdleSeconds(2)});
            }
            if (i == 0) {
                EXPECT_EQ(static_cast<std::uint32_t>(dose.getInfo()->mainResValue1),
                          row.firstMask | records.at(0).doseMeterResultsMask);
            }
        }
    }
}

// M24RS: a file of kind 5 keeps its header text in the header's last text field when its results are
// prepared; other kinds leave that field.
TEST(M24RSHeader, KindFiveKeepsItsTextInTheLastField) {
    struct Row {
        FileInfo::FileType::Type type;
        const wchar_t* owner;
    };
    for (const Row row :
         {Row{FileInfo::FileType::CommentedLogger, L"REMARK"}, Row{FileInfo::FileType::Logger, L"OWNER"},
          Row{FileInfo::FileType::Result, L"OWNER"}}) {
        SCOPED_TRACE(static_cast<int>(row.type));
        Fed<UnitFileParserM24RS_ver103> f;
        f.file.headerInfo.title = L"REMARK";
        f.file.headerInfo.ownerName = L"OWNER";
        f.file.headerInfo.fileType.type = row.type;
        f.parser.resetFileResults();
        EXPECT_EQ(f.file.headerInfo.ownerName, row.owner);
        EXPECT_TRUE(f.parser.enablesCompanionFileStep());
    }
}

// The M24LRS dose meter (versions 107 to 111): the factory's rows, the records each version reads
// (built by hand), the kit's files read back, the counter record's WELMEC value and the kurtosis of
// the summary results with its converters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/models/UnitFileParserM24LRS_ver111.hpp"
#include "parsers/models/UnitFileParser_SRKurtosisSeqConvFunc.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/M24FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::readAll;

template <class P>
using Fed = model_tests::FedParser<P>;

constexpr std::uint16_t lrs = 7;
constexpr std::uint16_t lrsWelmec = 12;

// Record 4 of `words` words: four profiles, the first three dose channels' words and, from word 54,
// the fourth's, the LEX,8h reference and the kurtosis period.
std::vector<std::uint16_t> setupWords(std::size_t words) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2024, 5, 6);
    w[2] = 4;
    w[7] = 1;
    w[8] = 4;      // profiles
    w[19] = 1300;  // upper-limit threshold 1, tenths
    w[22] = 1400;  // peak threshold 1
    w[25] = 850;   // criterion 1
    w[26] = 800;   // threshold 1
    w[27] = 3;     // exchange rate 1
    w[37] = 1;     // compensation filter type 1
    const std::uint16_t tail[] = {1380, 1430, 880, 780, 4, 1, 90};
    for (std::size_t i = 0; i < 7 && 54 + i < words; ++i)
        w[54 + i] = tail[i];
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

TEST(M24LRSFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    const std::int32_t model = instrument_models::code(L"M24").value_or(-1);
    struct Row {
        std::uint16_t subType;
        std::int32_t version;
        const wchar_t* chosen;
    };
    const Row rows[] = {
        {lrs, -1, L"UnitFileParserM24K_ver101"},    {lrs, 0, L"UnitFileParserM24K_ver101"},
        {lrs, 106, L"UnitFileParserM24K_ver106"},   {lrs, 107, L"UnitFileParserM24LRS_ver107"},
        {lrs, 108, L"UnitFileParserM24LRS_ver107"}, {lrs, 109, L"UnitFileParserM24LRS_ver109"},
        {lrs, 110, L"UnitFileParserM24LRS_ver109"}, {lrs, 111, L"UnitFileParserM24LRS_ver111"},
        {20, 400, L"UnitFileParserM24LRS_ver111"},  {lrsWelmec, 109, L"UnitFileParserM24LRS_ver109"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.subType) + " " + std::to_string(r.version));
        SingleFile f;
        const auto parser = registry.choose(model, r.subType, r.version, model, r.subType).make(f);
        auto* m24 = dynamic_cast<UnitFileParserM24_ver109*>(parser.get());
        ASSERT_NE(m24, nullptr);
        EXPECT_EQ(std::wstring(m24->parserName()), r.chosen);
    }
}

// Record 4: 107 gives the integration to the profiles and reads the compensation filter type; 109
// fills the four-channel maps, the LEX,8h reference and profile 4's name; 111 the kurtosis period.
TEST(M24LRSRecords, SetupRecordByVersion) {
    {
        Fed<UnitFileParserM24LRS_ver107> f;
        RecordStreamWriter w;
        w.record(4, setupWords(54));
        f.feed(w);
        EXPECT_EQ(f.parser.measureInfo->leqInt, -1);
        EXPECT_EQ(f.channel().micInfo.compFilterType, 1);
        EXPECT_EQ(f.channel().micInfo.micFeatures, 0x40u);
        EXPECT_EQ(f.channel().profilesInfo.size(), 4u);
        EXPECT_TRUE(f.parser.measureInfo->doseMeterInfo.criterionLevelEx.empty());
    }
    {
        Fed<UnitFileParserM24LRS_ver109> f;
        f.parser.profile4NameText = L"FOURTH";
        RecordStreamWriter w;
        w.record(4, setupWords(60));
        f.feed(w);
        const DoseMeterInfo& d = f.parser.measureInfo->doseMeterInfo;
        EXPECT_EQ(d.ultThresholdLevelEx.at(1), Db100::fromRaw(13000));
        EXPECT_EQ(d.ultThresholdLevelEx.at(4), Db100::fromRaw(13800));
        EXPECT_EQ(d.peakcThresholdLevelEx.at(1), Db100::fromRaw(14000));
        EXPECT_EQ(d.peakcThresholdLevelEx.at(4), Db100::fromRaw(14300));
        EXPECT_EQ(d.criterionLevelEx.at(1), Db100::fromRaw(8500));
        EXPECT_EQ(d.criterionLevelEx.at(4), Db100::fromRaw(8800));
        EXPECT_EQ(d.thresholdLevelEx.at(1), Db100::fromRaw(8000));
        EXPECT_EQ(d.thresholdLevelEx.at(4), Db100::fromRaw(7800));
        EXPECT_EQ(d.exchangeRateEx.at(1), 3);
        EXPECT_EQ(d.exchangeRateEx.at(4), 4);
        EXPECT_EQ(d.criterionLevelEx.size(), 4u);
        ASSERT_TRUE(d.lex8hMode.has_value());
        EXPECT_EQ(static_cast<int>(*d.lex8hMode), 1);
        EXPECT_EQ(f.channel().profilesInfo.itemAt(3)->profileName, L"FOURTH");
        EXPECT_FALSE(f.parser.measureInfo->kurtosisPeriod.has_value());
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(59));
        f.expectTooShort(shortRecord, 60);
    }
    {
        Fed<UnitFileParserM24LRS_ver111> f;
        RecordStreamWriter w;
        w.record(4, setupWords(61));
        f.feed(w);
        ASSERT_TRUE(f.parser.measureInfo->kurtosisPeriod.has_value());
        EXPECT_EQ(f.parser.measureInfo->kurtosisPeriod->span, 90000);
        EXPECT_EQ(f.parser.measureInfo->kurtosisSampling, 48000u);
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(60));
        f.expectTooShort(shortRecord, 61);
    }
}

// Record 5: filter words 1, 2, 3 are codes 0, 2, 3 (others leave the filter), word 4 the profile's
// integration; record 88 of 109 names profile 4 and needs 38 words.
TEST(M24LRSRecords, ProfilesAndNames) {
    Fed<UnitFileParserM24LRS_ver109> f;
    RecordStreamWriter w;
    w.record(4, setupWords(60));
    w.beginRecord(5).word(4 << 8);
    const std::uint16_t filters[] = {1, 2, 3, 7};
    for (std::uint16_t i = 0; i < 4; ++i)
        w.record(6, {1, filters[i], 1, filters[3 - i], static_cast<std::uint16_t>(i % 2)},
                 RecordStreamWriter::Form::Short);
    w.endRecord();
    f.feed(w);
    const auto& profiles = f.channel().profilesInfo;
    EXPECT_EQ(profiles.itemAt(0)->filter, FilterType(0, false, 0));
    EXPECT_EQ(profiles.itemAt(1)->filter, FilterType(0, false, 2));
    EXPECT_EQ(profiles.itemAt(2)->filter, FilterType(0, false, 3));
    EXPECT_FALSE(profiles.itemAt(0)->peakFilter.has_value());  // word 7: left as it was
    EXPECT_EQ(profiles.itemAt(3)->peakFilter, FilterType(0, false, 0));
    EXPECT_EQ(profiles.itemAt(0)->leqInt, 0u);
    EXPECT_EQ(profiles.itemAt(1)->leqInt, 1u);

    Fed<UnitFileParserM24LRS_ver109> g;
    // Six fields, each a word of no use and its text: the unit name's 14 bytes, then 10 each.
    RecordStreamWriter exact;
    exact.beginRecord(88).word(0).text("UNIT", 14, '\0').word(0).text("SETUP", 10, '\0');
    for (const char* text : {"A", "B", "C", "FOURTH"})
        exact.word(0).text(text, 10, ' ');
    exact.endRecord();
    g.feed(exact);
    EXPECT_EQ(g.parser.profile4NameText, L"FOURTH");
    EXPECT_EQ(g.parser.profileNames[2], L"C");
    RecordStreamWriter shortNames;
    shortNames.record(88, std::vector<std::uint16_t>(37, 0x2020));
    g.expectTooShort(shortNames, 38);
}

// The wave trigger (kind 4, record 45) reads its range and gain when the record holds words 11 and
// 12; an 11-word record, which the instrument may write, ends before them.
TEST(M24LRSRecords, WaveTriggerRangeAndGain) {
    for (const std::size_t words : {std::size_t{13}, std::size_t{11}}) {
        SCOPED_TRACE(words);
        Fed<UnitFileParserM24LRS_ver107> f;
        std::vector<std::uint16_t> w(words, 0);
        w[0] = 1;
        if (words > 12) {
            w[11] = 11800;
            w[12] = 3;
        }
        RecordStreamWriter r;
        r.record(45, w);
        f.feed(r);
        const EventInfo& wave = f.parser.deviceInfo->waveInfo;
        EXPECT_EQ((wave.features & EventInfo::rangeBit) != 0, words > 12);
        if (words > 12) {
            EXPECT_EQ(wave.range, Db100::fromRaw(11800));
            EXPECT_EQ(wave.signalGain, Db100::fromRaw(300));
            EXPECT_EQ(f.channel().waveRangeDb, Db100::fromRaw(11800));
        }
        RecordStreamWriter shortRecord;
        shortRecord.record(45, std::vector<std::uint16_t>(10, 0));
        f.expectTooShort(shortRecord, 11);
    }
}

// Record 7 of 111: the word behind the profiles marks the kurtosis undefined for the cycle (only in
// stored copies: the file's own results belong to no cycle); the counter record numbers the cycles.
TEST(M24LRSRecords, KurtosisWordAndCounter) {
    // Two nested records 8 in the short form (length 5 with the header word), then the word.
    std::vector<std::uint8_t> payload =
        model_tests::bytesOf({0x3, 0x0508, 1, 2, 3, 4, 0x0508, 5, 6, 7, 8, 0xD000});
    EXPECT_EQ(UnitFileParserM24LRS_ver111::wordAfterProfiles(payload), std::optional<std::uint16_t>(0xD000));
    payload.erase(payload.end() - 2, payload.end());
    EXPECT_EQ(UnitFileParserM24LRS_ver111::wordAfterProfiles(payload), std::nullopt);

    Fed<UnitFileParserM24LRS_ver107> f;
    RecordStreamWriter w;
    w.record(89, {10, 0});
    f.feed(w);
    RecordStreamWriter second;
    second.record(89, {15, 0, 7, 7});
    f.feed(second);
    EXPECT_EQ(f.parser.summaryRecordBase, 9);
}

// The kit's files by version: names, the fourth channel, the kurtosis period; the summary sequences
// of 111 with the kurtosis of every cycle and, where LEX,8h is derived, its kurtosis-corrected value.
TEST(M24LRSFiles, KitFilesAndSummarySequences) {
    struct Row {
        std::uint16_t version;
        std::uint16_t exposureMinutes;  // 0: no exposure time, no LEX,8h
        bool kurtosis, lex8hKurtosis;
    };
    for (const Row row : {Row{107, 480, false, false}, Row{109, 480, false, false}, Row{111, 480, true, true},
                          Row{111, 0, true, false}}) {
        SCOPED_TRACE(std::to_string(row.version) + " " + std::to_string(row.exposureMinutes));
        M24FileOptions o;
        o.unitSubType = lrs;
        o.fileSystemVersion = row.version;
        o.profiles = 4;
        o.exposureMinutes = row.exposureMinutes;
        o.lex8hMode = 0;  // LEX,8h refers to the exposure time
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        o.undefinedKurtosisCycle = 1;
        Parsed p(m24LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        const MeasureInfo& m = p.file.settInfo.measureInfo;
        EXPECT_EQ(p.channel().profilesInfo.itemAt(3)->profileName, row.version >= 109 ? L"P4" : L"");
        EXPECT_EQ(m.doseMeterInfo.exchangeRateEx.size(), row.version >= 109 ? 4u : 0u);
        EXPECT_EQ(m.kurtosisPeriod.has_value(), row.version >= 111);
        EXPECT_EQ(p.profile(3).doseMeterResults.peak, Db100::fromRaw(m24LevelWord(4, 0, 0)));

        ChannelResults& cr = p.channelResults();
        auto* kurtosis = findKind(cr.doubleSequences, h51sr::kurtosisKind);
        ASSERT_EQ(kurtosis != nullptr, row.kurtosis);
        if (kurtosis) {
            // Cycle 1's word is undefined: its record is cut.
            const auto values = readAll(*kurtosis);
            ASSERT_EQ(values.size(), 2u);
            EXPECT_NEAR(values[0], std::pow(10.0, m24KurtosisWord(0) / 1000.0), 1e-9);
            EXPECT_NEAR(values[1], std::pow(10.0, m24KurtosisWord(2) / 1000.0), 1e-9);
        }
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            ProfileResults& pr = p.profile(i);
            ASSERT_EQ(pr.extraSequences7.size(), 1u);
            auto& dose = pr.extraSequences7.front();
            const auto mask = static_cast<std::uint32_t>(dose.getInfo()->mainResValue1);
            EXPECT_EQ((mask & DoseMeterResults::kurtosisBit) != 0, row.kurtosis);
            EXPECT_EQ((mask & DoseMeterResults::lex8hKurtosisBit) != 0, row.lex8hKurtosis);
            const auto records = readAll(dose);
            ASSERT_EQ(records.size(), 3u);
            EXPECT_EQ(records[2].peak, Db100::fromRaw(m24LevelWord(i + 1, 0, 2)));
            if (row.kurtosis) {
                EXPECT_NEAR(records[2].kurtosis, std::pow(10.0, m24KurtosisWord(2) / 1000.0), 1e-9);
                EXPECT_EQ(records[1].kurtosis, 0.0);
                EXPECT_NE(records[1].undefinedMask & DoseMeterResults::kurtosisBit, 0u);
            }
            auto* corrected = findKind(pr.loggerSequences, h51sr::lex8hKurtosisKind);
            ASSERT_EQ(corrected != nullptr, row.lex8hKurtosis);
            if (corrected) {
                const auto levels = readAll(*corrected);
                ASSERT_EQ(levels.size(), 2u);  // cut where the kurtosis is undefined
                EXPECT_EQ(levels[1], records[2].lex8hKurtosis);
            }
        }
    }
}

// WELMEC values (kind 229, the 32-bit value at byte 4 of the stored counter records) for unit
// sub-types 12 and 13 only, from counter records of 8 bytes or more.
TEST(M24LRSSummary, WelmecValuesBySubTypeAndCopyLength) {
    struct Row {
        std::uint16_t subType;
        bool counter;
        std::vector<std::uint8_t> extra;  // a short counter record in place of the kit's
        bool expected;
    };
    RecordStreamWriter shortCounter;
    shortCounter.record(89, {1, 0, 5});
    const Row rows[] = {
        {lrsWelmec, true, {}, true},
        {13, true, {}, true},
        {lrs, true, {}, false},
        {lrsWelmec, false, shortCounter.data(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.subType);
        M24FileOptions o;
        o.unitSubType = row.subType;
        o.fileSystemVersion = 109;
        o.loggerRecords = 15;
        o.summaryEvery = 5;
        o.summaryCounter = row.counter;
        o.summaryRecords = row.extra;
        Parsed p(m24LoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        auto* welmec = findKind(p.file.results.loggerSequences, h51sr::welmecKind);
        ASSERT_EQ(welmec != nullptr, row.expected);
        if (welmec) {
            const auto values = readAll(*welmec);
            ASSERT_EQ(values.size(), 3u);
            EXPECT_EQ(values[2], Db100::fromRaw(m24WelmecValue(2)));
            EXPECT_TRUE(welmec->getInfo()->isSummaryResults());
        }
    }
}

// The kurtosis words as the converters decode them: signed in the kurtosis converter, unsigned in
// the dose converter, 0xD000 undefined in both; nothing past the stored copy is read.
TEST(KurtosisConverters, WordsAndShortCopies) {
    struct Row {
        std::uint16_t word;
        double kurtosis;      // NaN: no value
        double doseKurtosis;  // the dose converter's
        bool undefined;
    };
    const Row rows[] = {
        {477, std::pow(10.0, 0.477), std::pow(10.0, 0.477), false},
        {0, 1.0, 1.0, false},
        {0x8000, std::pow(10.0, -32.768), std::pow(10.0, 32.768), false},
        {0xD000, std::nan(""), 0.0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        // A one-profile copy: mask, a 20-word block with the measurement time, then the word.
        std::vector<std::uint16_t> words(22, 0);
        words[0] = 1;
        words[2] = 60;
        words[21] = row.word;
        const auto raw = model_tests::bytesOf(words);
        const auto bytes = static_cast<std::int32_t>(raw.size());
        const char* data = reinterpret_cast<const char*>(raw.data());
        UnitFileParser_SRKurtosisSeqConvFunc_H51K_ver113 k(42, 44, bytes);
        double value = 0.0;
        bool status = true;
        k.convert(data, SeqInfo(), value, status, DateTimeSpan(), DateTimeSpan());
        EXPECT_FALSE(status);  // the overload time lies past the copy
        if (std::isnan(row.kurtosis)) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_NEAR(value / row.kurtosis, 1.0, 1e-12);
        }
        UnitFileParser_SRDoseKurtosisSeqConvFunc<UnitFileParserM24LRS_ver111> dose(4, 4, 44, 84, 42, bytes);
        DoseMeterResults r;
        dose.convert(data, MainResSeqInfo(), r, status, DateTimeSpan(), DateTimeSpan());
        EXPECT_NEAR(r.kurtosis == 0.0 ? 0.0 : r.kurtosis / row.doseKurtosis,
                    row.doseKurtosis == 0.0 ? 0.0 : 1.0, 1e-12);
        EXPECT_NE(r.doseMeterResultsMask & DoseMeterResults::kurtosisBit, 0u);
        EXPECT_EQ((r.undefinedMask & DoseMeterResults::kurtosisBit) != 0, row.undefined);
        EXPECT_EQ(r.doseMeterResultsMask & DoseMeterResults::idleBit, 0u);  // byte 84 is past the copy
        // A copy that ends before the word: no kurtosis and no bit.
        UnitFileParser_SRDoseKurtosisSeqConvFunc<UnitFileParserM24LRS_ver111> shorter(4, 4, 44, 84, 42, 42);
        DoseMeterResults s;
        shorter.convert(data, MainResSeqInfo(), s, status, DateTimeSpan(), DateTimeSpan());
        EXPECT_EQ(s.doseMeterResultsMask & DoseMeterResults::kurtosisBit, 0u);
        EXPECT_EQ(s.kurtosis, 0.0);
    }
}

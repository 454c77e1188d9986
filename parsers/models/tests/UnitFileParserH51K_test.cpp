// The H51K (versions 104 to 113): the factory's rows, the records each version adds (built by hand),
// the kit's files read back, and the summary results: one reverberation-time sequence, the WELMEC
// values of sub-types 3 and 4, and the kurtosis.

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
#include "parsers/models/UnitFileParserH51K_ver113.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51KFileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

using Parsed = model_tests::ParsedFile;
using model_tests::readAll;

template <class P>
using Fed = model_tests::FedParser<P>;

// Record 4 of `words` words: a sound level meter with one profile, as the H53 105 reader reads it.
std::vector<std::uint16_t> setupWords(std::size_t words) {
    std::vector<std::uint16_t> w(words, 0);
    w[0] = RecordStreamWriter::packDate(2025, 3, 4);
    w[2] = 1;
    w[4] = 1;
    w[7] = 1;
    w[8] = 1;
    w[41] = 60;
    for (std::size_t i = 42; i < 48; ++i)
        w[i] = 0xFFFF;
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

TEST(H51KFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    const std::int32_t model = instrument_models::code(L"H51").value_or(-1);
    struct Row {
        std::int32_t version;
        int chosen;  // 0: refused with minimum 104
    };
    const Row rows[] = {{-1, 104},  {0, 0},     {103, 0},   {104, 104}, {105, 105}, {106, 106}, {107, 106},
                        {108, 108}, {109, 108}, {110, 110}, {111, 111}, {112, 112}, {113, 113}, {150, 113}};
    for (const std::uint16_t subType : {std::uint16_t{2}, std::uint16_t{3}, std::uint16_t{4}}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::to_string(subType) + " " + std::to_string(r.version));
            if (r.chosen == 0) {
                try {
                    registry.choose(model, subType, r.version, model, subType);
                    ADD_FAILURE() << "no exception";
                } catch (const UnsupportedFilesysverException& e) {
                    EXPECT_EQ(e.minVersion(), 104);
                }
                continue;
            }
            SingleFile f;
            const auto parser = registry.choose(model, subType, r.version, model, subType).make(f);
            auto* h51k = dynamic_cast<UnitFileParserH51K_ver104*>(parser.get());
            ASSERT_NE(h51k, nullptr);
            EXPECT_EQ(std::wstring(h51k->parserName()),
                      L"UnitFileParserH51K_ver" + std::to_wstring(r.chosen));
        }
    }
}

// Record 113: the first band's frequency snapped to the band table, offsets keyed by the bands'
// nominal frequencies; a key already held keeps its offset.
TEST(H51KRecords, Rt60T0Offsets) {
    struct Row {
        std::vector<std::uint16_t> words;
        std::map<std::int32_t, std::int64_t> offsets;  // hundredths of a Hz -> ms
    };
    const Row rows[] = {
        {{2, 3, static_cast<std::uint16_t>(-10), 3, 10, 20, 30}, {{10000, 10}, {12500, 20}, {16000, 30}}},
        {{10, 1, 0, 2, 5, 6}, {{100000, 5}, {200000, 6}}},
        {{7, 1, static_cast<std::uint16_t>(-2), 1, 40}, {{25000, 40}}},
    };
    for (const Row& row : rows) {
        Fed<UnitFileParserH51K_ver106> f;
        RecordStreamWriter w;
        w.record(113, row.words);
        f.feed(w);
        std::map<std::int32_t, std::int64_t> got;
        for (const auto& [key, span] : f.parser.measureInfo->rt60Info.t0Offsets)
            got[key.f100] = span.span;
        EXPECT_EQ(got, row.offsets);
    }
    Fed<UnitFileParserH51K_ver106> f;
    f.parser.measureInfo->rt60Info.t0Offsets[Frequency100::fromRaw(10000)] = DateTimeSpan(std::int64_t{99});
    RecordStreamWriter again;
    again.record(113, {2, 3, static_cast<std::uint16_t>(-10), 1, 10});
    f.feed(again);
    EXPECT_EQ(f.parser.measureInfo->rt60Info.t0Offsets.at(Frequency100::fromRaw(10000)).span, 99);
    RecordStreamWriter head;
    head.record(113, {2, 3, 0});
    f.expectTooShort(head, 4);
    RecordStreamWriter bands;
    bands.record(113, {2, 3, 0, 5, 1, 2, 3, 4});
    f.expectTooShort(bands, 9);
}

// Record 119: names appended whole, zero bytes included; each length is checked before its name.
TEST(H51KRecords, Rt60FilesList) {
    Fed<UnitFileParserH51K_ver111> f;
    RecordStreamWriter w;
    w.beginRecord(119).word(2).word(3).text("ABCDEF", 6, '\0').word(4).text("GH", 8, '\0').endRecord();
    f.feed(w);
    const auto& files = f.parser.measureInfo->rt60Info.filesList;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], L"ABCDEF");
    EXPECT_EQ(files[1], std::wstring(L"GH\0\0\0\0\0\0", 8));
    struct Short {
        std::vector<std::uint16_t> words;
        int expected;
    };
    for (const Short& s : {Short{{2, 3}, 3}, Short{{2, 3, 0x4241, 0, 0, 4, 0}, 10}, Short{{}, 1}}) {
        SCOPED_TRACE(s.expected);
        RecordStreamWriter r;
        r.record(119, s.words);
        f.expectTooShort(r, s.expected);
    }
    EXPECT_EQ(files.size(), 3u);  // the first name of the second short record stays
}

// Record 4 of each version: 104 the wind screen and compensation filter type, 108 the day-time
// limits, 110 the mode code, 112 the logged spectra, 113 the LEX,8h reference and kurtosis period.
TEST(H51KRecords, SetupRecordByVersion) {
    struct Row {
        std::uint16_t wind, filter;
        std::int32_t type;
        bool windBit;
    };
    for (const Row row : {Row{1, 7, 0, false}, Row{0, 2, 2, true}, Row{3, 1, 1, true}}) {
        SCOPED_TRACE(row.filter);
        Fed<UnitFileParserH51K_ver104> f;
        f.channel().micInfo.windScreen = true;
        auto w = setupWords(67);
        w[33] = row.wind;
        w[34] = row.filter;
        RecordStreamWriter r;
        r.record(4, w);
        f.feed(r);
        const MicInfo& mic = f.channel().micInfo;
        EXPECT_EQ(mic.compFilterType, row.type);
        EXPECT_EQ((mic.micFeatures & MicInfo::windScreenBit) != 0, row.windBit);
        EXPECT_NE(mic.micFeatures & MicInfo::compFilterTypeBit, 0u);
        if (row.windBit) {
            EXPECT_EQ(mic.windScreen, row.wind != 0);
        }
        EXPECT_NE(f.channel().featuresMask & 0x10u, 0u);
    }
    for (const std::uint16_t code : {std::uint16_t{2}, std::uint16_t{3}}) {
        Fed<UnitFileParserH51K_ver110> f;
        auto w = setupWords(67);
        w[20] = code;
        w[32] = 5;
        RecordStreamWriter r;
        r.record(4, w);
        f.feed(r);
        EXPECT_EQ(f.parser.setupModeCode.has_value(), code <= 2);
        ASSERT_TRUE(f.parser.measureInfo->dayTimeLimits.has_value());
        EXPECT_EQ(static_cast<int>(*f.parser.measureInfo->dayTimeLimits), 5);
    }
    for (const auto& [flags, mask] : {std::pair{0x000F, 15}, std::pair{0x0001, 2}, std::pair{0x0006, 12}}) {
        Fed<UnitFileParserH51K_ver112> f;
        auto w = setupWords(67);
        w[15] = static_cast<std::uint16_t>(flags);
        RecordStreamWriter r;
        r.record(4, w);
        f.feed(r);
        EXPECT_EQ(static_cast<int>(f.channel().spectrumInfo.loggerMask), mask);
    }
    {
        Fed<UnitFileParserH51K_ver113> f;
        auto w = setupWords(69);
        w[67] = 2;
        w[68] = 30;
        RecordStreamWriter r;
        r.record(4, w);
        f.feed(r);
        const MeasureInfo& m = *f.parser.measureInfo;
        EXPECT_FALSE(m.doseMeterInfo.lex8hMode.has_value());
        EXPECT_EQ(m.kurtosisPeriod->span, 30000);
        EXPECT_EQ(m.kurtosisSampling, 48000u);
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(68));
        f.expectTooShort(shortRecord, 69);
    }
}

// The logger trigger's mode word 12 is mode 18; another kind keeps what the H53 reader stored.
TEST(H51KRecords, LoggerTriggerMode) {
    for (const auto& [id, kind] : {std::pair{44, 1}, std::pair{49, 3}}) {
        SCOPED_TRACE(id);
        Fed<UnitFileParserH51K_ver106> f;
        std::vector<std::uint16_t> w(14, 0);
        w[0] = 12;
        RecordStreamWriter r;
        r.record(static_cast<std::uint8_t>(id), w);
        f.feed(r);
        const DeviceInfo& d = *f.parser.deviceInfo;
        const TriggerInfo& t = kind == 1 ? d.loggerTriggerInfo : d.eventInfo.trigInfo;
        EXPECT_EQ(t.triggerMode, kind == 1 ? 18 : 0);
    }
}

// The kit's files by version: the unit marks, offsets, files, setup words and the kurtosis period.
TEST(H51KFiles, KitFilesReadBackByVersion) {
    for (const std::uint16_t v : {104, 105, 106, 108, 110, 111, 112, 113}) {
        SCOPED_TRACE(v);
        H51KFileOptions o;
        o.fileSystemVersion = v;
        Parsed p(h51kSummaryFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        const UnitInfo& u = p.file.settInfo.unitInfo;
        const MeasureInfo& m = p.file.settInfo.measureInfo;
        EXPECT_EQ(u.unitSubType, 3);
        EXPECT_EQ(u.featMask & 0x84u, 0x80u);
        EXPECT_EQ(m.rt60Info.t0Offsets.size(), v >= 106 ? 3u : 0u);
        EXPECT_EQ(m.rt60Info.filesList.size(), v >= 111 ? 2u : 0u);
        EXPECT_EQ(m.dayTimeLimits.has_value(), v >= 108);
        EXPECT_EQ(m.kurtosisPeriod.has_value(), v >= 113);
        EXPECT_EQ(p.channel().spectrumInfo.loggerMask, v >= 112 ? 6 : p.channel().spectrumInfo.loggerMask);
        // The file body's reverberation times give no results of their own from 108.
        EXPECT_TRUE(p.channelResults().rt60Results.empty());
    }
}

// The summary results: one reverberation-time sequence from the last cycle that stores one (kind 63:
// record 27 comes first), WELMEC values for sub-types 3 and 4 from 112, the kurtosis from 113.
TEST(H51KSummary, ReverberationWelmecAndKurtosis) {
    struct Row {
        std::uint16_t version, subType;
        bool welmec, kurtosis;
    };
    for (const Row row : {Row{108, 3, false, false}, Row{112, 3, true, false}, Row{112, 2, false, false},
                          Row{113, 4, true, true}}) {
        SCOPED_TRACE(std::to_string(row.version) + " " + std::to_string(row.subType));
        H51KFileOptions o;
        o.fileSystemVersion = row.version;
        o.unitSubType = row.subType;
        o.h51.dose = true;
        o.h51.loggerRecords = 15;
        o.h51.summaryEvery = 5;
        o.rt60Cycles = {0, 1};
        o.undefinedKurtosisCycle = 2;
        Parsed p(h51kLoggerFile(o));
        ASSERT_FALSE(p.file.partlyRead);
        ChannelResults& cr = p.channelResults();
        ASSERT_EQ(cr.rt60Sequences.size(), 1u);
        auto& rt = cr.rt60Sequences.front();
        EXPECT_EQ(rt.getInfo()->resultType, ComplexResultType(63, 0));
        const auto times = readAll(rt);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_EQ(times[0].rt60.at(2).rt30.span, h53Rt60Time(2, 2, 1));

        auto* welmec = findKind(p.file.results.loggerSequences, h51sr::welmecKind);
        ASSERT_EQ(welmec != nullptr, row.welmec);
        if (welmec) {
            EXPECT_EQ(readAll(*welmec).back(), Db100::fromRaw(h51kWelmecValue(2)));
        }

        auto* kurtosis = findKind(cr.doubleSequences, h51sr::kurtosisKind);
        ASSERT_EQ(kurtosis != nullptr, row.kurtosis);
        if (!kurtosis)
            continue;
        const auto values = readAll(*kurtosis);
        ASSERT_EQ(values.size(), 2u);  // cycle 2's word is undefined
        EXPECT_NEAR(values[1], std::pow(10.0, h51kKurtosisWord(1) / 1000.0), 1e-9);
        auto& dose = p.profile(1).extraSequences7.front();
        const auto records = readAll(dose);
        ASSERT_EQ(records.size(), 3u);
        EXPECT_NEAR(records[1].kurtosis, std::pow(10.0, h51kKurtosisWord(1) / 1000.0), 1e-9);
        EXPECT_NE(records[2].undefinedMask & DoseMeterResults::kurtosisBit, 0u);
        EXPECT_EQ(records[1].peak, Db100::fromRaw(h51LevelWord(2, 0, 1)));
        EXPECT_NE(findKind(p.profile(1).loggerSequences, h51sr::lex8hKurtosisKind), nullptr);
    }
}

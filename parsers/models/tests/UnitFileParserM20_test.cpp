// The M20 and M21 vibration meters: the factory's rows, and each reader that changes by version,
// pinned by records built by hand from the record layouts.

#include <gtest/gtest.h>

#include <memory>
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
#include "parsers/models/UnitFileParserM20_ver113.hpp"
#include "parsers/models/UnitFileParserM21_ver113.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

std::int32_t code(const wchar_t* name) {
    return instrument_models::code(name).value_or(-1);
}

// The class of an M20 version (M21 from 1112 on, 1000 + its version).
std::unique_ptr<UnitFileParserM20_ver104> makeParser(int version, SingleFile& f) {
    if (version >= 1113)
        return std::make_unique<UnitFileParserM21_ver113>(f);
    if (version >= 1112)
        return std::make_unique<UnitFileParserM21_ver112>(f);
    if (version >= 113)
        return std::make_unique<UnitFileParserM20_ver113>(f);
    if (version >= 111)
        return std::make_unique<UnitFileParserM20_ver111>(f);
    if (version >= 110)
        return std::make_unique<UnitFileParserM20_ver110>(f);
    if (version >= 105)
        return std::make_unique<UnitFileParserM20_ver105>(f);
    return std::make_unique<UnitFileParserM20_ver104>(f);
}

struct Fed {
    explicit Fed(int version) : parser(makeParser(version, file)) { parser->resetFileResults(); }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(*parser, w); }
    ChannelInfo& channel(int i) { return *parser->measureInfo->channelsInfo.itemAt(i); }
    ChannelResults& channelResults(int i) { return *std::next(parser->results->channelResults.begin(), i); }
    ProfileResults& profile(int c, int k) { return *std::next(channelResults(c).profileResults.begin(), k); }
    void expectFails(const RecordStreamWriter& w, int kind, int expected = -1) {
        model_tests::expectInvalidFormat([&] { feed(w); }, kind, expected);
    }

    SingleFile file;
    std::unique_ptr<UnitFileParserM20_ver104> parser;
};

// Record 4 of `words` words by the layout: two profiles, every field set apart.
std::vector<std::uint16_t> setupWords(std::size_t words) {
    std::vector<std::uint16_t> w(56, 0);
    w[0] = RecordStreamWriter::packDate(2025, 3, 14);
    w[1] = RecordStreamWriter::packTime(9, 26, 50);
    w[3] = 2;        // input
    w[4] = 1;        // range
    w[5] = 0x0102;   // option word
    w[6] = 5;        // repetition cycle
    w[7] = 77;       // ignored
    w[8] = 2;        // profiles
    w[9] = 12;       // start delay
    w[10] = 60;      // integration time (32 bits)
    w[13] = 1;       // leqInt
    w[14] = 0;       // spectrum filter
    w[15] = 1;       // logger mask
    w[16] = 0xFFFF;  // exposure: none
    w[17] = static_cast<std::uint16_t>(-300);
    w[18] = 100;
    w[19] = 50;
    w[20] = 1;
    w[21] = 2;
    w[22] = 3;
    w[23] = w[24] = w[25] = RecordStreamWriter::packDate(2025, 1, 2);
    w[26] = w[27] = w[28] = RecordStreamWriter::packTime(8, 0, 0);
    if (words > 31) {
        w[31] = 115;  // 1.15
        w[32] = 0;    // m/s²
        w[33] = 210;
        w[34] = 1;
        w[35] = 50;
        w[36] = 2;  // standard: 6 in 105, none from 110
    }
    if (words > 41)
        for (std::size_t i = 41; i < 53; i += 2)
            w[i] = static_cast<std::uint16_t>(i * 10);
    w[53] = 20;
    w[54] = 21;
    w[55] = 22;
    w.resize(words);
    return w;
}

}  // namespace

TEST(M20ParserFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    struct Row {
        const wchar_t* model;
        std::int32_t version;
        std::int32_t chosen;  // 0: UnsupportedFilesysverException
        const wchar_t* parser;
    };
    const Row rows[] = {
        {L"M20", -1, 104, L"UnitFileParserM20_ver104"},
        {L"M20", 0, 0, nullptr},
        {L"M20", 103, 0, nullptr},
        {L"M20", 104, 104, L"UnitFileParserM20_ver104"},
        {L"M20", 105, 105, L"UnitFileParserM20_ver105"},
        {L"M20", 106, 105, L"UnitFileParserM20_ver105"},
        {L"M20", 109, 105, L"UnitFileParserM20_ver105"},
        {L"M20", 110, 110, L"UnitFileParserM20_ver110"},
        {L"M20", 111, 111, L"UnitFileParserM20_ver111"},
        {L"M20", 112, 111, L"UnitFileParserM20_ver111"},
        {L"M20", 113, 113, L"UnitFileParserM20_ver113"},
        {L"M20", 140, 113, L"UnitFileParserM20_ver113"},
        {L"M21", -1, 112, L"UnitFileParserM21_ver112"},
        {L"M21", 111, 0, nullptr},
        {L"M21", 104, 0, nullptr},
        {L"M21", 112, 112, L"UnitFileParserM21_ver112"},
        {L"M21", 113, 113, L"UnitFileParserM21_ver113"},
        {L"M21", 150, 113, L"UnitFileParserM21_ver113"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::wstring(r.model) + L" " + std::to_wstring(r.version));
        const std::int32_t model = code(r.model);
        const std::int32_t lowest = std::wstring(r.model) == L"M20" ? 104 : 112;
        if (r.chosen == 0) {
            try {
                registry.choose(model, 0, r.version, model, 0);
                ADD_FAILURE() << "no exception";
            } catch (const UnsupportedFilesysverException& e) {
                EXPECT_EQ(e.minVersion(), lowest);
            }
            continue;
        }
        const auto c = registry.choose(model, 0, r.version, model, 0);
        EXPECT_EQ(c.family, r.model);
        EXPECT_EQ(c.version, r.chosen);
        SingleFile f;
        const auto parser = c.make(f);
        EXPECT_EQ(std::wstring(parser->parserName()), r.parser);
    }
}

TEST(M20Start, ThreeChannelsAndTheDoseAxes) {
    Fed f(104);
    EXPECT_EQ(f.parser->measureInfo->channelsInfo.size(), 3u);
    EXPECT_EQ(f.parser->results->channelResults.size(), 3u);
    EXPECT_EQ(f.channel(2).channelNo, 3);
    EXPECT_EQ(f.channelResults(2).channelNo, 3);
    EXPECT_EQ(f.parser->deviceInfo->numberOfChannels, 3);
    const VibDoseInfo& v = f.parser->measureInfo->vibDoseInfo;
    EXPECT_EQ(v.zAxisChannel, 3);
    EXPECT_EQ(v.vibDoseType, 2);
    EXPECT_EQ(v.features & 0x2u, 0x2u);
}

TEST(M20SetupRecord, HandBuiltByVersion) {
    struct Row {
        int version;
        std::size_t words;
    };
    const Row rows[] = {{104, 29}, {105, 39}, {110, 53}, {111, 56}, {113, 56}, {1112, 56}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        Fed f(row.version);
        RecordStreamWriter w;
        w.record(4, setupWords(row.words));
        f.feed(w);
        const MeasureInfo& m = *f.parser->measureInfo;
        EXPECT_EQ(m.measureDateTime.GetDay(), 14);
        EXPECT_EQ(f.parser->setupFlags, 0x0102);
        EXPECT_EQ(m.repCycle, 5);
        EXPECT_EQ(f.parser->deviceInfo->numberOfChannels, 3);  // word 7 is not a channel count
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(f.channel(c).profilesInfo.size(), 2u);
            EXPECT_EQ(f.channelResults(c).profileResults.size(), 2u);
            EXPECT_EQ(f.channel(c).measInput, 2);
            EXPECT_EQ(f.channel(c).range, 1);
            EXPECT_EQ(f.channel(c).spectrumInfo.filter, FilterType(1, true, 0));
            EXPECT_EQ(f.channel(c).spectrumInfo.loggerMask, 1);
            EXPECT_EQ(f.channel(c).calibrationInfo.calibrationType, c + 1);
            EXPECT_EQ(f.channel(c).calibrationInfo.calibrationDateTime.GetHour(), 8);
        }
        EXPECT_EQ(m.intTimeInfo.intTime.span, 60000);
        EXPECT_EQ(m.vibDoseInfo.exposureTime.span, 0);  // 0xFFFF counts as none
        EXPECT_EQ(m.featuresMask & 0x1u, 0x1u);
        EXPECT_EQ(f.parser->deviceInfo->refLev.acc, Db100::fromRaw(-3000));
        EXPECT_EQ(f.parser->deviceInfo->refLev.dil, Db100::fromRaw(500));
        EXPECT_EQ(f.parser->deviceInfo->featuresMask & 0x80u, 0x80u);
        const VibDoseInfo& d = m.vibDoseInfo;
        if (row.version == 105) {
            EXPECT_DOUBLE_EQ(d.wbEAV, 1.15);
            EXPECT_TRUE(d.wbEAVs2);
            EXPECT_DOUBLE_EQ(d.wbELV, 2.10);
            EXPECT_FALSE(d.wbELVs2);
            EXPECT_DOUBLE_EQ(d.ndn8, 0.5);
            EXPECT_EQ(d.vibDoseStandard, 6);
            EXPECT_EQ(d.features & 0x5u, 0x5u);
        } else if (row.version >= 110) {
            EXPECT_DOUBLE_EQ(d.wbEAV, 0.0);  // the 105 words are not read
            EXPECT_DOUBLE_EQ(d.ndn8, 0.5);
            EXPECT_EQ(d.vibDoseStandard, -1);
            EXPECT_DOUBLE_EQ(d.wbEAV_X, 4.1);
            EXPECT_TRUE(d.wbEAV_Xs2);
            EXPECT_DOUBLE_EQ(d.wbELV_Z, 5.1);
            EXPECT_EQ(d.features & 0xDu, 0xDu);
        }
        if (auto* p111 = dynamic_cast<UnitFileParserM20_ver111*>(f.parser.get())) {
            ASSERT_EQ(p111->axisFilters.size(), 3u);
            EXPECT_EQ(p111->axisFilters[2], FilterType(0, true, 22));
        }

        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(row.words - 1));
        f.expectFails(shortRecord, 1, static_cast<int>(row.words));
    }
}

TEST(M20SetupRecord, DoseStandardTables) {
    const std::uint16_t values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255};
    const std::int32_t v105[] = {5, 0, 6, 1, 7, 3, 8, 2, 9, 10, -1, 4};
    const std::int32_t v110[] = {5, 0, -1, 1, -1, 3, -1, 2, -1, -1, -1, 4};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(UnitFileParserM20_ver105::doseStandardOf(values[i], false), v105[i]) << values[i];
        EXPECT_EQ(UnitFileParserM20_ver105::doseStandardOf(values[i], true), v110[i]) << values[i];
    }
}

TEST(M20ProfileSetups, NestedRecordsWalkTheChannelsFastest) {
    Fed f(104);
    RecordStreamWriter setup;
    setup.record(4, setupWords(29));
    f.feed(setup);
    std::vector<std::uint16_t> body{4 << 8};
    for (std::uint16_t i = 0; i < 4; ++i) {
        const auto n = model_tests::nestedRecord(
            6, {static_cast<std::uint16_t>(10 + i), static_cast<std::uint16_t>(20 + i),
                static_cast<std::uint16_t>(30 + i), static_cast<std::uint16_t>(100 * (i + 1)), 0});
        body.insert(body.end(), n.begin(), n.end());
    }
    RecordStreamWriter w;
    w.record(5, body);
    f.feed(w);
    // Index 3 is channel 1, profile 2; channel 1's factor is its last profile's.
    EXPECT_EQ(f.channel(0).profilesInfo.itemAt(1)->detector, 13);
    EXPECT_EQ(f.channel(0).profilesInfo.itemAt(1)->filter, FilterType(0, false, 23));
    EXPECT_EQ(f.channel(0).profilesInfo.itemAt(1)->buffer, 33u);
    EXPECT_EQ(f.channel(2).profilesInfo.itemAt(0)->detector, 12);
    EXPECT_EQ(f.channel(0).calibrationInfo.calibrationFactor, Db100::fromRaw(4000));
    EXPECT_EQ(f.channel(1).calibrationInfo.calibrationFactor, Db100::fromRaw(2000));

    // A nested record 6 past the two profiles: kind 5; a short one: kind 1 with 5.
    std::vector<std::uint16_t> tooMany{7 << 8};
    for (int i = 0; i < 7; ++i) {
        const auto n = model_tests::nestedRecord(6, {0, 0, 0, 0, 0});
        tooMany.insert(tooMany.end(), n.begin(), n.end());
    }
    RecordStreamWriter many;
    many.record(5, tooMany);
    f.expectFails(many, 5);
    std::vector<std::uint16_t> shortNested{1 << 8};
    const auto n = model_tests::nestedRecord(6, {0, 0, 0, 0});
    shortNested.insert(shortNested.end(), n.begin(), n.end());
    RecordStreamWriter shortOne;
    shortOne.record(5, shortNested);
    f.expectFails(shortOne, 1, 5);
}

namespace {

// Nested record 8 by the layout.
std::vector<std::uint16_t> vlmWords(std::uint32_t seconds, std::uint32_t overload, std::uint16_t peak) {
    return {static_cast<std::uint16_t>(seconds),
            static_cast<std::uint16_t>(seconds >> 16),
            static_cast<std::uint16_t>(overload),
            static_cast<std::uint16_t>(overload >> 16),
            peak,
            810,
            820,
            830,
            840,
            0,
            0,
            1};
}

}  // namespace

TEST(M20MainResults, ClearMaskBitsConsumeNoNestedRecord) {
    Fed f(104);
    RecordStreamWriter setup;
    setup.record(4, setupWords(29));
    f.feed(setup);
    // Six pairs; profile 1's bit is clear, so the three nested records are channels 1-3 of profile 2.
    std::vector<std::uint16_t> body{6 << 8 | 0x02};
    for (std::uint16_t c = 0; c < 3; ++c) {
        const auto n = model_tests::nestedRecord(
            8, vlmWords(60 + c, 5, c == 1 ? 0xD000 : static_cast<std::uint16_t>(900 + c)));
        body.insert(body.end(), n.begin(), n.end());
    }
    RecordStreamWriter w;
    w.record(7, body);
    f.feed(w);
    const VLMResults& v = f.profile(1, 1).vlmResults;
    EXPECT_EQ(v.peak, Db100::fromRaw(-122880));  // the undefined word still stores its value
    EXPECT_EQ(v.undefinedMask & 0x1Fu, 0x1u);
    EXPECT_EQ(v.p_p, Db100::fromRaw(8100));
    EXPECT_EQ(v.rms, Db100::fromRaw(8300));
    EXPECT_EQ(v.vdv, Db100::fromRaw(8400));
    EXPECT_EQ(v.overloadTime.span, 5000);
    EXPECT_TRUE(v.underrange);
    EXPECT_EQ(f.profile(2, 1).vlmResults.peak, Db100::fromRaw(9020));
    EXPECT_EQ(f.profile(0, 1).vlmResults.seqInfo.resultType, ComplexResultType(75, 0));
    // No record 8 for channel 1, profile 1: every profile's time is 0, as the exposure time.
    EXPECT_EQ(v.measureTime.span, 0);
    EXPECT_EQ(f.parser->measureInfo->vibDoseInfo.exposureTime.span, 0);
    EXPECT_TRUE(f.parser->results->resultsMask.test(1));
    EXPECT_TRUE(f.channelResults(2).resultsMask.test(1));
    EXPECT_TRUE(f.profile(2, 1).resultsMask.test(1));
    EXPECT_FALSE(f.profile(2, 0).resultsMask.test(1));

    // With profile 1 present its first channel's time becomes everyone's and the exposure time.
    std::vector<std::uint16_t> all{3 << 8 | 0x01};
    for (std::uint16_t c = 0; c < 3; ++c) {
        const auto n = model_tests::nestedRecord(8, vlmWords(120 + c, 0, 700));
        all.insert(all.end(), n.begin(), n.end());
    }
    RecordStreamWriter w2;
    w2.record(7, all);
    f.feed(w2);
    EXPECT_EQ(f.profile(2, 1).vlmResults.measureTime.span, 120000);
    EXPECT_EQ(f.parser->measureInfo->vibDoseInfo.exposureTime.span, 120000);

    // A short nested record 8: kind 1 with 12.
    std::vector<std::uint16_t> shortBody{1 << 8 | 0x01};
    const auto n = model_tests::nestedRecord(8, std::vector<std::uint16_t>(11, 0));
    shortBody.insert(shortBody.end(), n.begin(), n.end());
    RecordStreamWriter w3;
    w3.record(7, shortBody);
    f.expectFails(w3, 1, 12);
}

TEST(M20MainResults, SecondPassSetsNoBitsButTheVector) {
    Fed f(104);
    RecordStreamWriter setup;
    setup.record(4, setupWords(29));
    f.feed(setup);
    f.parser->inSRBlock = true;
    std::vector<std::uint16_t> body{1 << 8 | 0x01};
    const auto n = model_tests::nestedRecord(8, vlmWords(30, 0, 700));
    body.insert(body.end(), n.begin(), n.end());
    RecordStreamWriter w;
    w.record(7, body);
    w.record(64, {1, 100, 140, 100, 1, 0, 1, 1000});
    f.feed(w);
    EXPECT_EQ(f.profile(0, 0).vlmResults.peak, Db100::fromRaw(7000));
    EXPECT_FALSE(f.parser->results->resultsMask.test(1));
    EXPECT_FALSE(f.profile(0, 0).resultsMask.test(1));
    EXPECT_TRUE(f.parser->results->resultsMask.test(Results::vectorBit));
    EXPECT_EQ(f.parser->results->vectorResults.vector, Db100::fromRaw(10000));
    EXPECT_EQ(f.parser->results->vectorResults.seqInfo.resultType, ComplexResultType(39, 0));
    const VectorInfo& v = f.parser->measureInfo->vectorInfo;
    EXPECT_EQ(v.vectorBuffer, 1);
    ASSERT_EQ(v.vectorCoefs.size(), 3u);
    EXPECT_EQ(v.vectorCoefs[1], Int100::fromRaw(140));
    EXPECT_EQ(v.vectorOn, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(f.parser->measureInfo->featuresMask & 0x400u, 0x400u);
}

TEST(M20TextSetupVersion, BoundedToThePayload) {
    struct Row {
        std::string text;  // the payload's bytes, padded with zeros to 16
        int version;       // -1: refused
        int sub;
    };
    const Row rows[] = {{std::string("\0\0AA,1234,", 10), 123, 4},
                        {std::string("\0\0AA,123,", 9), -1, 0},
                        {std::string("\0\0AA,1234567890x", 16), -1, 0},  // no closing comma inside
                        {std::string("\0\0AB,1234,", 10), -1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.substr(2));
        Fed f(104);
        std::string bytes = r.text;
        bytes.resize(16, '\0');
        RecordStreamWriter w;
        w.beginRecord(65).bytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        w.endRecord();
        if (r.version < 0) {
            EXPECT_ANY_THROW(f.feed(w));
            continue;
        }
        f.feed(w);
        EXPECT_EQ(f.parser->settings->textSetupInfo.setupVersion.int100, r.version * 100);
        EXPECT_EQ(f.parser->settings->textSetupInfo.setupSubVersion, r.sub);
    }
}

TEST(M20Triggers, ByVersion) {
    // Measurement trigger (43), logger trigger (44), event setup (49).
    const std::vector<std::uint16_t> trigger{
        2, 1, static_cast<std::uint16_t>(-50), 3, 7, 9, 4, 20, 24, 7, 100, 110, 120, 0};
    struct Row {
        int version;
        std::int32_t measureMode, measureSource, measureGrad, loggerPre;
        bool event;
    };
    const Row rows[] = {
        {105, 2, 6, 3, 7, false}, {110, 2, 6, 3, 7, true}, {113, 1, 5, 1, 7, true}, {1112, 1, 5, 3, 7, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        Fed f(r.version);
        RecordStreamWriter w;
        w.record(43, trigger).record(44, trigger).record(49, trigger);
        f.feed(w);
        const DeviceInfo& d = *f.parser->deviceInfo;
        EXPECT_EQ(d.measureTriggerInfo.triggerMode, r.measureMode);
        EXPECT_EQ(d.measureTriggerInfo.triggerSource, r.measureSource);
        EXPECT_EQ(d.measureTriggerInfo.triggerLevel, Db10::fromRaw(-50));
        EXPECT_EQ(d.measureTriggerInfo.triggerGrad, r.measureGrad);
        EXPECT_EQ(d.loggerTriggerInfo.triggerPre, r.loggerPre);
        EXPECT_EQ(d.featuresMask & 0xAu, 0xAu);
        EXPECT_EQ((d.featuresMask & 0x10u) != 0, r.event);
        if (!r.event)
            continue;
        const EventInfo& e = d.eventInfo;
        EXPECT_EQ(e.trigInfo.triggerMode, 1);
        EXPECT_EQ(e.trigInfo.triggerSource, 5);
        EXPECT_EQ(e.trigInfo.triggerPre, 1);
        EXPECT_EQ(e.recTime.span, 20000);
        EXPECT_EQ(e.bitsPerSample, 24);
        EXPECT_EQ(e.channelsMask, 7);
        EXPECT_EQ(e.range_y, Db100::fromRaw(1100));
        EXPECT_EQ(f.channel(2).waveRangeDb, Db100::fromRaw(1200));
        EXPECT_EQ(f.channel(2).featuresMask & ChannelInfo::waveRangeDbBit, ChannelInfo::waveRangeDbBit);
        EXPECT_EQ(e.features & EventInfo::rangesXyzBit, EventInfo::rangesXyzBit);
    }
}

TEST(M21ExtIo, ModesFunctionsAndPolarisation) {
    struct Row {
        std::vector<std::uint16_t> words;
        std::int32_t mode, function, polarisation, flags;
    };
    const Row rows[] = {{{0, 0, 0, 0, 0, 1}, 1, 0, 0, 0},
                        {{1, 0, 0, 0, 0, 1}, 3, 1, 4, 0x81},
                        {{1, 1, 0, 0, 0, 1}, 3, 0, 0, 0x1},
                        {{2, 0, 0, 0, 0, 0}, 4, 2, 1, 0x81},
                        {{7, 0, 0, 0, 0, 0}, 0, 0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.words[0] * 10 + r.words[1]);
        Fed f(1112);
        RecordStreamWriter w;
        w.record(46, r.words);
        f.feed(w);
        const ExtendedIOInfo& io = f.parser->deviceInfo->extIOInfo;
        EXPECT_EQ(io.mode, r.mode);
        EXPECT_EQ(io.function, r.function);
        EXPECT_EQ(io.polarisation, r.polarisation);
        EXPECT_EQ(io.featuresMask, r.flags);
        EXPECT_EQ(f.parser->deviceInfo->featuresMask & 0x40u, 0x40u);
    }
    Fed f(1112);
    RecordStreamWriter shortRecord;
    shortRecord.record(46, {0, 0, 0, 0, 0});
    f.expectFails(shortRecord, 1, 6);
}

TEST(M20Spectra, Version111HoldsTheThreeAxes) {
    Fed f(111);
    RecordStreamWriter setup;
    setup.record(4, setupWords(56));
    f.feed(setup);
    // Two bands and one total per axis.
    std::vector<std::uint16_t> body{0, 800, 2, 1};
    for (std::uint16_t c = 0; c < 3; ++c)
        for (std::uint16_t k = 0; k < 3; ++k)
            body.push_back(static_cast<std::uint16_t>(100 * (c + 1) + k));
    RecordStreamWriter w;
    w.record(40, body);
    f.feed(w);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(f.channelResults(c).octave1_3ResultsList.size(), 1u);
        const OctaveResults& o = f.channelResults(c).octave1_3ResultsList.front();
        EXPECT_EQ(o.seqInfo.resultType, ComplexResultType(3, 6));
        EXPECT_EQ(o.octaves,
                  (std::vector<Db100>{Db100::fromRaw(1000 * (c + 1)), Db100::fromRaw(1000 * (c + 1) + 10),
                                      Db100::fromRaw(1000 * (c + 1) + 20)}));
        EXPECT_EQ(o.octFreqInfo.lowestFreq, Int100::fromRaw(800));
        ASSERT_EQ(o.octFreqInfo.totalFilters.size(), 3u);
        EXPECT_EQ(o.octFreqInfo.totalFilters[0], FilterType(0, true, 20));
        EXPECT_TRUE(f.channel(c).octaves1_3InChannel);
        EXPECT_EQ(f.channel(c).totalValues.size(), 1u);
        EXPECT_TRUE(f.channelResults(c).resultsMask.test(129));
    }
    EXPECT_TRUE(f.parser->results->resultsMask.test(129));
    RecordStreamWriter shortRecord;
    body.pop_back();
    shortRecord.record(14, body);
    f.expectFails(shortRecord, 1, 13);
}

TEST(M20HeaderRecords, FortyEightBytesReadBack) {
    SingleFile f;
    f.headerInfo.fileType.type = FileInfo::FileType::Logger;
    f.headerInfo.name = L"M20FILE";
    f.headerInfo.date = DateTime(false);
    f.headerInfo.date.SetDate(1999, 6, 21);
    f.headerInfo.date2 =
        DateTime(RecordStreamWriter::packDate(2025, 4, 5), RecordStreamWriter::packTime(1, 0, 0));
    f.settInfo.unitInfo.unitNumber = 4711;
    f.settInfo.unitInfo.fileSystemVersion = Int100::fromRaw(113);
    UnitFileParserM20_ver104 w(f);
    std::vector<std::uint8_t> out;
    w.writeFileHeaderRecord(out);
    w.writeUnitRecord(out);
    ASSERT_EQ(out.size(), w.getHeaderRecordsSize());
    ASSERT_EQ(out.size(), 48u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 14);
    EXPECT_EQ(out[12] | out[13] << 8, 21);  // before 2000: the day alone
    EXPECT_EQ(out[24] | out[25] << 8, RecordStreamWriter::packDate(2025, 4, 5));
    EXPECT_EQ(out[26] | out[27] << 8, RecordStreamWriter::packTime(1, 0, 0));
    EXPECT_EQ(out[28], 2);
    EXPECT_EQ(out[29], 10);
    EXPECT_EQ(out[30] | out[31] << 8, 4711);
    EXPECT_EQ(out[42] | out[43] << 8, 113);

    // Read back: record 1 by the header reader, record 2 by the parser.
    SingleFile back;
    UnitFileParserM20_ver104 r(back);
    r.resetFileResults();
    std::istringstream in(std::string(out.begin() + 29 + 1, out.end()));
    r.readUnitRecord(in, 9);
    EXPECT_EQ(back.settInfo.unitInfo.unitNumber, 4711);
    EXPECT_EQ(back.settInfo.unitInfo.fileSystemVersion.int100, 113);

    // No second date (or 1 January 1970): four zero bytes.
    f.headerInfo.date2 = DateTime(false);
    f.headerInfo.date2.SetDate(1970, 1, 1);
    out.clear();
    w.writeFileHeaderRecord(out);
    ASSERT_EQ(out.size(), 28u);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 24, out.end()), std::vector<std::uint8_t>(4, 0));
}

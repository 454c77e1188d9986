// The M23 vibration meter, file versions 104 to 108: the factory's rows and each reader that changes
// by version, pinned by records built by hand from the record layouts.

#include <gtest/gtest.h>

#include <cstring>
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
#include "parsers/models/UnitFileParserM23_ver114.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

std::unique_ptr<UnitFileParserM23_ver104> makeParser(int version, SingleFile& f) {
    if (version >= 113)
        return std::make_unique<UnitFileParserM23_ver113>(f);
    if (version >= 108)
        return std::make_unique<UnitFileParserM23_ver108>(f);
    if (version >= 107)
        return std::make_unique<UnitFileParserM23_ver107>(f);
    if (version >= 106)
        return std::make_unique<UnitFileParserM23_ver106>(f);
    if (version >= 105)
        return std::make_unique<UnitFileParserM23_ver105>(f);
    return std::make_unique<UnitFileParserM23_ver104>(f);
}

struct Fed {
    explicit Fed(int version) : parser(makeParser(version, file)) { parser->resetFileResults(); }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(*parser, w); }
    ChannelInfo& channel(int i) { return *parser->measureInfo->channelsInfo.itemAt(i); }
    ProfileResults& profile(int c, int k) {
        return *std::next(std::next(parser->results->channelResults.begin(), c)->profileResults.begin(), k);
    }
    void expectFails(const RecordStreamWriter& w, int kind, int expected = -1) {
        model_tests::expectInvalidFormat([&] { feed(w); }, kind, expected);
    }

    SingleFile file;
    std::unique_ptr<UnitFileParserM23_ver104> parser;
};

// Record 4 of `words` words by the layout: two profiles.
std::vector<std::uint16_t> setupWords(std::size_t words) {
    std::vector<std::uint16_t> w(55, 0);
    w[0] = RecordStreamWriter::packDate(2025, 3, 14);
    w[1] = RecordStreamWriter::packTime(9, 26, 50);
    w[8] = 2;
    w[14] = 121;  // spectrum filter
    w[16] = 30;   // exposure, minutes
    w[17] = static_cast<std::uint16_t>(-300);
    w[20] = 7;     // dose standard 2
    w[21] = 0x4F;  // summary-result logger mask
    w[22] = 1;     // calibration types (104, 105)
    w[23] = 123;   // 106: the FL+ threshold
    w[24] = 3;
    w[25] = w[26] = w[27] = RecordStreamWriter::packDate(2025, 1, 2);
    w[28] = w[29] = w[30] = RecordStreamWriter::packTime(8, 0, 0);
    w[31] = 250;
    w[32] = 500;
    w[36] = 20;
    w[37] = 21;
    w[39] = 1;  // force logger
    w[40] = 1;  // 105: pre-calibration type; 106: pause 1 enabled
    w[41] = 0x0815;
    w[42] = 0x0900;
    w[43] = static_cast<std::uint16_t>(-1234);  // 105: force factor
    w.resize(words);
    return w;
}

}  // namespace

TEST(M23ParserFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    const std::int32_t model = instrument_models::code(L"M23").value_or(-1);
    struct Row {
        std::int32_t version;
        std::int32_t chosen;  // 0: refused
    };
    const Row rows[] = {{-1, 104},  {0, 0},     {103, 0},   {104, 104}, {105, 105}, {106, 106}, {107, 107},
                        {108, 108}, {109, 108}, {110, 110}, {112, 110}, {113, 113}, {114, 114}, {120, 114}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        if (r.chosen == 0) {
            try {
                registry.choose(model, 0, r.version, model, 0);
                ADD_FAILURE() << "no exception";
            } catch (const UnsupportedFilesysverException& e) {
                EXPECT_EQ(e.minVersion(), 104);
            }
            continue;
        }
        const auto c = registry.choose(model, 0, r.version, model, 0);
        SingleFile f;
        EXPECT_EQ(std::wstring(c.make(f)->parserName()),
                  L"UnitFileParserM23_ver" + std::to_wstring(r.chosen));
    }
}

TEST(M23SetupRecord, HandBuiltByVersion) {
    struct Row {
        int version;
        std::size_t words;
    };
    const Row rows[] = {{104, 39}, {105, 44}, {106, 55}, {108, 55}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        Fed f(row.version);
        RecordStreamWriter w;
        w.record(4, setupWords(row.words));
        f.feed(w);
        const MeasureInfo& m = *f.parser->measureInfo;
        EXPECT_EQ(f.channel(2).profilesInfo.size(), 2u);
        EXPECT_EQ(f.channel(1).spectrumInfo.filter.filter, row.version >= 105 ? 121 : FilterType::noFilter);
        EXPECT_EQ(m.vibDoseInfo.exposureTime.span, 30 * 60000);
        EXPECT_EQ(f.parser->deviceInfo->refLev.acc, Db100::fromRaw(-3000));
        EXPECT_EQ(m.vibDoseInfo.vibDoseStandard, 2);
        EXPECT_EQ(m.summaryResLoggerMask, row.version >= 105 ? 0x20Fu : 0x4Fu);
        EXPECT_DOUBLE_EQ(m.vibDoseInfo.haEAV, 2.5);
        EXPECT_DOUBLE_EQ(m.vibDoseInfo.haELV, 5.0);
        ASSERT_EQ(f.parser->axisFilters.size(), 2u);
        EXPECT_EQ(f.parser->axisFilters[1], FilterType(0, true, 21));
        const ForceInfo& force = m.forceInfo;
        if (row.version <= 105) {
            EXPECT_EQ(f.channel(2).calibrationInfo.calibrationType, 3);
            EXPECT_EQ(f.channel(2).calibrationInfo.calibrationDateTime.GetHour(), 8);
        } else {
            EXPECT_EQ(f.channel(2).calibrationInfo.calibrationType, 0);
            EXPECT_EQ(force.flplusThreshold, Int100::fromRaw(12300));
        }
        EXPECT_EQ(force.loggerMask, row.version >= 105 ? ForceInfo::forceLoggerBit : 0u);
        if (row.version == 105) {
            EXPECT_EQ(force.preCalibrationInfo.calibrationType, 1);
            EXPECT_EQ(force.preCalibrationInfo.calibrationFactor, Db100::fromRaw(-1234));
        }
        if (row.version >= 106) {
            ASSERT_EQ(m.pauseInfo.pauses.size(), 5u);
            EXPECT_TRUE(m.pauseInfo.pauses[0].enabled);
            EXPECT_EQ(m.pauseInfo.pauses[0].start.span, (8 * 60 + 21) * 60000);  // 0x0815: 8 h 21 min
            EXPECT_EQ(m.pauseInfo.pauses[0].stop.span, 9 * 3600000);
            EXPECT_EQ(m.pauseInfo.pauses[4].no, 5);
        } else {
            EXPECT_TRUE(m.pauseInfo.pauses.empty());
        }
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(row.words - 1));
        f.expectFails(shortRecord, 1, static_cast<int>(row.words));
    }
}

TEST(M23MainResults, TenthsThenHundredths) {
    for (const int version : {104, 105}) {
        SCOPED_TRACE(version);
        Fed f(version);
        RecordStreamWriter setup;
        setup.record(4, setupWords(55));
        f.feed(setup);
        // Channel 1 profile 1 with an undefined vector; channel 1 profile 2 whose p-p, max and vector are
        // skipped.
        const std::vector<std::uint16_t> block{60, 0, 4, 0, 900, 810, 820, 830, 0xD000, 0, 0, 1, 0x400};
        const std::vector<std::uint16_t> body12(block.begin(), block.begin() + (version == 104 ? 12 : 13));
        std::vector<std::uint16_t> body{4 << 8 | 0x03};
        for (int i = 0; i < 4; ++i) {
            const auto n = model_tests::nestedRecord(8, body12);
            body.insert(body.end(), n.begin(), n.end());
        }
        RecordStreamWriter w;
        w.record(7, body);
        f.feed(w);
        const int scale = version == 104 ? 10 : 1;
        const VLMResults& first = f.profile(0, 0).vlmResults;
        EXPECT_EQ(first.peak, Db100::fromRaw(900 * scale));
        EXPECT_EQ(first.vec, Db100::fromRaw(static_cast<std::int16_t>(0xD000) * scale));
        EXPECT_EQ(first.undefinedMask & 0x3Fu, 0x20u);
        EXPECT_EQ(first.vlmResultsMask & 0x3Fu, 0x2Fu);
        EXPECT_EQ(first.recordFlag.value_or(false), version >= 105);
        const VLMResults& second = f.profile(0, 1).vlmResults;  // nested index 3
        EXPECT_EQ(second.p_p, Db100());
        EXPECT_EQ(second.vec, Db100());
        EXPECT_EQ(second.vlmResultsMask & 0x3Fu, 0x9u);
        EXPECT_EQ(second.overloadTime.span, version == 104 ? 4000 : 0);

        RecordStreamWriter shortOne;
        std::vector<std::uint16_t> shortBody{1 << 8 | 0x01};
        const auto n = model_tests::nestedRecord(8, std::vector<std::uint16_t>(version == 104 ? 11 : 12, 0));
        shortBody.insert(shortBody.end(), n.begin(), n.end());
        shortOne.record(7, shortBody);
        f.expectFails(shortOne, 1, version == 104 ? 12 : 13);
    }
}

TEST(M23Records, ProfileCalibrationVectorAndNames) {
    Fed f(106);
    RecordStreamWriter setup;
    setup.record(4, setupWords(55));
    f.feed(setup);
    // Record 5: from 105 the channel's factor is its first profile's, in hundredths.
    std::vector<std::uint16_t> body{6 << 8};
    for (std::uint16_t i = 0; i < 6; ++i) {
        const auto n = model_tests::nestedRecord(6, {0, 0, 0, static_cast<std::uint16_t>(100 + i), 0});
        body.insert(body.end(), n.begin(), n.end());
    }
    RecordStreamWriter w;
    w.record(5, body);
    w.record(64, {1, 100, 100, 100, 1, 1, 1, 1000});
    std::vector<std::uint16_t> names(14, 0);
    std::memcpy(names.data() + 1, "UNIT-7\0\0\0\0\0\0\0\0", 14);
    std::memcpy(names.data() + 9, "SETUP A   ", 10);
    w.record(88, names);
    f.feed(w);
    EXPECT_EQ(f.channel(1).calibrationInfo.calibrationFactor, Db100::fromRaw(101));
    // Record 64: the vector is read but no result bit is set.
    EXPECT_EQ(f.parser->results->vectorResults.vector, Db100::fromRaw(10000));
    EXPECT_FALSE(f.parser->results->resultsMask.test(Results::vectorBit));
    const UnitInfo& u = f.parser->settings->unitInfo;
    EXPECT_EQ(u.unitName, L"UNIT-7");
    EXPECT_EQ(u.setupName, L"SETUP A");
    EXPECT_EQ(u.featMask & 0x18u, 0x18u);

    // An empty unit name leaves the name as it was.
    Fed g(106);
    RecordStreamWriter empty;
    empty.record(88, std::vector<std::uint16_t>(14, 0));
    g.feed(empty);
    EXPECT_EQ(g.parser->settings->unitInfo.featMask & 0x18u, 0u);
}

TEST(M23Records, UnitRecordOf106) {
    Fed f(106);
    RecordStreamWriter w;
    w.record(2,
             {0x1234, 77, 113, RecordStreamWriter::packDate(2024, 5, 6), 1, 0, 106, 9, 3, 0x0002, 0x5678, 0});
    f.feed(w);
    const UnitInfo& u = f.parser->settings->unitInfo;
    EXPECT_EQ(u.unitNumber, 0x00021234);
    EXPECT_EQ(u.fileSystemVersion.int100, 106);
    EXPECT_EQ(u.softwareSubVersion, 3);
    EXPECT_EQ(u.microphoneSN, 0x5678);
    EXPECT_EQ(f.channel(2).mode, 1);
    EXPECT_EQ(u.featMask & 0x6u, 0x6u);
    RecordStreamWriter shortRecord;
    shortRecord.record(2, std::vector<std::uint16_t>(11, 0));
    f.expectFails(shortRecord, 1, 12);
}

TEST(M23Records, CalibrationsOf106And107) {
    for (const int version : {106, 107}) {
        SCOPED_TRACE(version);
        Fed f(version);
        std::vector<std::uint16_t> body{0};
        for (std::uint16_t target = 0; target < 4; ++target) {
            const auto n = model_tests::nestedRecord(
                6, {target, 1, RecordStreamWriter::packDate(2025, 2, 3), 0xFFFF, 250, 0xFFFF,
                    RecordStreamWriter::packDate(2025, 2, 4), RecordStreamWriter::packTime(10, 0, 0),
                    static_cast<std::uint16_t>(260 + target)});
            body.insert(body.end(), n.begin(), n.end());
        }
        RecordStreamWriter w;
        w.record(71, body);
        f.feed(w);
        const ChannelInfo& c = f.channel(2);
        EXPECT_EQ(c.preCalibrationInfo.featuresMask & 0x1u, 0x1u);  // no time
        EXPECT_EQ(c.preCalibrationInfo.calibrationDateTime.GetDay(), 3);
        EXPECT_EQ(c.postCalibrationInfo.calibrationType, -1);
        EXPECT_EQ(c.postCalibrationInfo.calibrationFactor, Db100::fromRaw(262));
        EXPECT_EQ(c.featuresMask & 0x2u, 0x2u);
        const ForceInfo& force = f.parser->measureInfo->forceInfo;
        EXPECT_EQ(force.postCalibrationInfo.calibrationFactor, Db100::fromRaw(version >= 107 ? 0 : 263));
        EXPECT_EQ((force.postCalibrationInfo.featuresMask & 0x2u) != 0, version >= 107);

        // A target above 3: kind 4.
        std::vector<std::uint16_t> bad{0};
        for (int i = 0; i < 4; ++i) {
            const auto n = model_tests::nestedRecord(6, {4, 0, 0, 0, 0, 0, 0, 0, 0});
            bad.insert(bad.end(), n.begin(), n.end());
        }
        RecordStreamWriter wrong;
        wrong.record(71, bad);
        f.expectFails(wrong, 4);
    }
}

TEST(M23Records, TriggersOfFifteenWords) {
    Fed f(106);
    std::vector<std::uint16_t> t{
        3, 2, static_cast<std::uint16_t>(-40), 9, 5, 9, 2400, 20, 24, 7, 100, 110, 120, 0, 25};
    RecordStreamWriter w;
    w.record(43, t).record(45, t).record(49, t);
    f.feed(w);
    const DeviceInfo& d = *f.parser->deviceInfo;
    EXPECT_EQ(d.measureTriggerInfo.triggerMode, 2);
    EXPECT_EQ(d.measureTriggerInfo.triggerSource, 6);
    EXPECT_EQ(d.measureTriggerInfo.triggerPeriod.value_or(0), 2.5);
    for (const EventInfo* e : {&d.eventInfo, &d.waveInfo}) {
        EXPECT_EQ(e->trigInfo.triggerMode, 2);
        EXPECT_EQ(e->trigInfo.triggerPre, 5);
        EXPECT_EQ(e->samplingRate, Frequency10::fromRaw(24000));
        EXPECT_EQ(e->recTime.span, 20000);
        EXPECT_EQ(e->range_z, Db100::fromRaw(1200));
        EXPECT_EQ(e->trigInfo.triggerPeriod.value_or(0), 2.5);
        EXPECT_EQ(e->features & 0x1u, 0x1u);
    }
    EXPECT_EQ(d.eventInfo.trigInfo.triggerFilter, FilterType(0, true, 121));
    EXPECT_FALSE(d.waveInfo.trigInfo.triggerFilter.has_value());
    EXPECT_EQ(d.featuresMask & 0x812u, 0x812u);

    RecordStreamWriter shortRecord;
    shortRecord.record(43, std::vector<std::uint16_t>(14, 0));
    f.expectFails(shortRecord, 1, 15);
}

TEST(M23Records, ForceResultsOfRecord73) {
    struct Row {
        int version;
        std::size_t words;
        std::uint32_t mask;
        double flplus;
    };
    const Row rows[] = {{105, 4, 0x3, 0.0}, {106, 8, 0x7, 25.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        Fed f(row.version);
        std::vector<std::uint16_t> body{0, 0, 1500, 700, 30, 0, 120, 0};
        body.resize(row.words);
        RecordStreamWriter w;
        w.record(73, body);
        f.feed(w);
        const ForceResults& r = f.parser->results->force1_3Results;
        EXPECT_EQ(r.seqInfo.resultType, ComplexResultType(156, 0));
        EXPECT_EQ(r.max, Int100::fromRaw(1500));
        EXPECT_EQ(r.avg, Int100::fromRaw(700));
        EXPECT_EQ(r.mask, row.mask);
        EXPECT_EQ(r.flplus, Perc100(row.flplus));
        EXPECT_TRUE(f.parser->results->resultsMask.test(Results::force1_3Bit));
        RecordStreamWriter shortRecord;
        shortRecord.record(73, std::vector<std::uint16_t>(row.words - 1, 0));
        f.expectFails(shortRecord, 1, static_cast<int>(row.words));
    }
}

TEST(M23MainResults, IdleTimeOf113FromChannel3sBlock) {
    Fed f(113);
    RecordStreamWriter setup;
    setup.record(4, setupWords(55));
    f.feed(setup);
    // Two profiles of three channels; the first field of each profile-1 block is 100 + channel.
    std::vector<std::uint16_t> body{6 << 8 | 0x03};
    for (std::uint16_t i = 0; i < 6; ++i) {
        const auto n = model_tests::nestedRecord(
            8, {static_cast<std::uint16_t>(100 + i), 0, 0, 0, 900, 810, 820, 830, 0, 0, 0, 0, 0});
        body.insert(body.end(), n.begin(), n.end());
    }
    RecordStreamWriter w;
    w.record(7, body);
    f.feed(w);
    // Channel 1 reads 56 bytes on, channel 2 28, channel 3 its own first field.
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const VLMResults& v = f.profile(c, 0).vlmResults;
        EXPECT_EQ(v.idle.span, 102000);
        EXPECT_EQ(v.vlmResultsMask & 0x200u, 0x200u);
        EXPECT_EQ(f.profile(c, 1).vlmResults.vlmResultsMask & 0x200u, 0u);
    }
    // Channel 3's own field is not its measurement time: only channel 1 stores that.
    EXPECT_EQ(f.profile(0, 0).vlmResults.measureTime.span, 100000);
}

TEST(M23Files, ReadToTheirEnd) {
    for (const int version : {104, 108, 114}) {
        Fed f(version);
        EXPECT_FALSE(f.parser->skipLoggerData()) << version;
    }
}

// The M20K vibration meter, file versions 101 to 103: the factory's rows and each reader that changes
// by version, pinned by records built by hand from the record layouts.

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
#include "parsers/models/UnitFileParserM20K_ver103.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using namespace vm::testkit;

namespace {

std::unique_ptr<UnitFileParserM20K_ver101> makeParser(int version, SingleFile& f) {
    if (version >= 103)
        return std::make_unique<UnitFileParserM20K_ver103>(f);
    if (version >= 102)
        return std::make_unique<UnitFileParserM20K_ver102>(f);
    return std::make_unique<UnitFileParserM20K_ver101>(f);
}

struct Fed {
    explicit Fed(int version) : parser(makeParser(version, file)) { parser->resetFileResults(); }
    void feed(const RecordStreamWriter& w) { model_tests::feedRecords(*parser, w); }
    ChannelInfo& channel(int i) { return *parser->measureInfo->channelsInfo.itemAt(i); }
    void expectFails(const RecordStreamWriter& w, int kind, int expected = -1) {
        model_tests::expectInvalidFormat([&] { feed(w); }, kind, expected);
    }

    SingleFile file;
    std::unique_ptr<UnitFileParserM20K_ver101> parser;
};

// Record 4 of `words` words: limit modes `eav` and `elv`, standard word `standard`.
std::vector<std::uint16_t> setupWords(std::size_t words, std::uint16_t eav, std::uint16_t elv,
                                      std::uint16_t standard) {
    std::vector<std::uint16_t> w(62, 0);
    w[0] = RecordStreamWriter::packDate(2025, 3, 14);
    w[8] = 1;
    w[14] = 1;
    w[17] = 250;  // unscaled
    w[20] = standard;
    w[21] = 0x7;
    w[23] = eav;
    for (int i = 0; i < 3; ++i) {
        w[24 + i] = static_cast<std::uint16_t>(50 + i);   // A
        w[27 + i] = static_cast<std::uint16_t>(900 + i);  // B
        w[31 + i] = static_cast<std::uint16_t>(115 + i);
        w[34 + i] = static_cast<std::uint16_t>(2100 + i);
    }
    w[30] = elv;
    w[38] = 20;
    w[39] = 21;
    w[40] = 22;
    w[41] = 1;
    w[42] = 0x0815;
    w[43] = 0x0900;
    w[57] = 140;
    w[58] = 100;
    w[59] = 100;
    w[60] = 1;
    w[61] = 2;
    w.resize(words);
    return w;
}

}  // namespace

TEST(M20KParserFactory, EachVersionReadsWithItsClass) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    const std::int32_t model = instrument_models::code(L"M20").value_or(-1);
    struct Row {
        std::int32_t version;
        std::int32_t chosen;  // 0: refused
    };
    const Row rows[] = {{-1, 101}, {0, 0}, {100, 0}, {101, 101}, {102, 102}, {103, 103}, {120, 103}};
    for (const std::int32_t subType : {2, 3}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.version);
            if (r.chosen == 0) {
                try {
                    registry.choose(model, subType, r.version, model, subType);
                    ADD_FAILURE() << "no exception";
                } catch (const UnsupportedFilesysverException& e) {
                    EXPECT_EQ(e.minVersion(), 101);
                }
                continue;
            }
            const auto c = registry.choose(model, subType, r.version, model, subType);
            EXPECT_EQ(c.family, L"M20K");
            SingleFile f;
            EXPECT_EQ(std::wstring(c.make(f)->parserName()),
                      L"UnitFileParserM20K_ver" + std::to_wstring(r.chosen));
        }
    }
}

TEST(M20KSetupRecord, LimitModesByVersion) {
    struct Row {
        int version;
        std::size_t words;
        std::uint16_t eav, elv, standardWord;
        std::int32_t eavLimit, elvLimit, standard;
    };
    const Row rows[] = {{101, 57, 0, 1, 1, 0, 1, 102},
                        {101, 57, 3, 2, 6, -1, 2, -1},
                        {102, 57, 3, 3, 6, 3, 3, 2},
                        {102, 57, 2, 0, 7, 2, 0, 101},
                        {103, 62, 1, 0, 5, 1, 0, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + " " + std::to_string(row.eav));
        Fed f(row.version);
        RecordStreamWriter w;
        w.record(4, setupWords(row.words, row.eav, row.elv, row.standardWord));
        f.feed(w);
        const MeasureInfo& m = *f.parser->measureInfo;
        const VibDoseInfo& d = m.vibDoseInfo;
        EXPECT_EQ(f.channel(0).spectrumInfo.filter.filter, 1);
        EXPECT_EQ(f.parser->deviceInfo->refLev.acc, Db100::fromRaw(250));
        EXPECT_EQ(d.vibDoseStandard, row.standard);
        EXPECT_EQ(d.eavLimit, row.eavLimit);
        EXPECT_EQ(d.elvLimit, row.elvLimit);
        if (row.eavLimit == 0) {
            EXPECT_DOUBLE_EQ(d.wbEAV_Z, 0.52);
            EXPECT_TRUE(d.wbEAV_Zs2);
        } else if (row.eavLimit == 1) {
            EXPECT_DOUBLE_EQ(d.wbEAV_Y, 9.01);
            EXPECT_FALSE(d.wbEAV_Ys2);
        } else if (row.eavLimit >= 2) {
            EXPECT_DOUBLE_EQ(d.wbCrfEAVaw[1], 0.51);
            EXPECT_DOUBLE_EQ(d.wbCrfEAVvdv[2], 9.02);
            EXPECT_EQ(d.features & 0x80u, 0x80u);
        } else {
            EXPECT_EQ(d.features & 0x80u, 0u);
            EXPECT_DOUBLE_EQ(d.wbEAV_X, 0.0);
        }
        if (row.elvLimit >= 2) {
            EXPECT_DOUBLE_EQ(d.wbCrfELVvdv[0], 21.0);
            EXPECT_EQ(d.features & 0x100u, 0x100u);
        }
        ASSERT_EQ(f.parser->axisFilters.size(), 3u);
        EXPECT_EQ(f.parser->axisFilters[2], FilterType(0, true, 22));
        ASSERT_EQ(m.pauseInfo.pauses.size(), 5u);
        EXPECT_EQ(m.pauseInfo.pauses[0].start.span, (8 * 60 + 21) * 60000);
        if (row.version >= 103) {
            EXPECT_DOUBLE_EQ(d.xyzCoefs[0], 1.4);
            EXPECT_EQ(d.axesOrientation, VibDoseInfo::AxesOrientation::SeatBack);
            EXPECT_EQ(d.orientation, VibDoseInfo::Orientation::XyzToZxy);
        } else {
            EXPECT_FALSE(d.axesOrientation.has_value());
        }
        RecordStreamWriter shortRecord;
        shortRecord.record(4, setupWords(row.words - 1, 0, 0, 0));
        f.expectFails(shortRecord, 1, static_cast<int>(row.words));
    }
}

TEST(M20KRecords, UnitNumberBlocksCalibrationsAndTriggerFilter) {
    Fed f(102);
    RecordStreamWriter setup;
    setup.record(2, {0x1234, 77, 113, RecordStreamWriter::packDate(2024, 5, 6), 1, 2, 102, 9, 3, 0x0002});
    setup.record(4, setupWords(57, 0, 0, 0));
    f.feed(setup);
    EXPECT_EQ(f.parser->settings->unitInfo.unitNumber, 0x00021234);
    EXPECT_EQ(f.parser->settings->unitInfo.featMask & 0x3u, 0x3u);

    // Record 5 carries no calibration factor; record 8 holds vdv and (channel 1) the vector.
    std::vector<std::uint16_t> profiles{3 << 8};
    std::vector<std::uint16_t> mains{3 << 8 | 0x01};
    for (std::uint16_t c = 0; c < 3; ++c) {
        const auto p = model_tests::nestedRecord(6, {0, 0, 0, 777, 0});
        profiles.insert(profiles.end(), p.begin(), p.end());
        const auto n =
            model_tests::nestedRecord(8, {30, 0, 2, 0, 9000, 8200, 8800, 8300, 8400, 8500, 0, 0, 0});
        mains.insert(mains.end(), n.begin(), n.end());
    }
    RecordStreamWriter w;
    w.record(5, profiles).record(7, mains);
    f.feed(w);
    EXPECT_EQ(f.channel(1).calibrationInfo.calibrationFactor, Db100());
    const auto& first = f.parser->results->channelResults.front().profileResults.front().vlmResults;
    EXPECT_EQ(first.vdv, Db100::fromRaw(8400));
    EXPECT_EQ(first.vec, Db100::fromRaw(8500));
    EXPECT_EQ(first.vlmResultsMask & 0x3Fu, 0x3Fu);

    // Record 71: three axes; a force target is refused.
    std::vector<std::uint16_t> cal{0};
    for (std::uint16_t c = 0; c < 3; ++c) {
        const auto n = model_tests::nestedRecord(6, {c, 1, RecordStreamWriter::packDate(2025, 2, 3), 0, 250,
                                                     2, RecordStreamWriter::packDate(2025, 2, 4), 0, 260});
        cal.insert(cal.end(), n.begin(), n.end());
    }
    RecordStreamWriter calibrations;
    calibrations.record(71, cal);
    f.feed(calibrations);
    EXPECT_EQ(f.channel(2).postCalibrationInfo.calibrationFactor, Db100::fromRaw(260));
    EXPECT_EQ(f.parser->deviceInfo->featuresMask & 0x80u, 0x80u);
    std::vector<std::uint16_t> force{0};
    for (int i = 0; i < 3; ++i) {
        const auto n = model_tests::nestedRecord(6, {3, 0, 0, 0, 0, 0, 0, 0, 0});
        force.insert(force.end(), n.begin(), n.end());
    }
    RecordStreamWriter forceCal;
    forceCal.record(71, force);
    f.expectFails(forceCal, 4);

    // Version 102's trigger filter of the event setup.
    std::vector<std::uint16_t> event(16, 0);
    event[15] = 1;
    RecordStreamWriter trigger;
    trigger.record(49, event);
    f.feed(trigger);
    EXPECT_EQ(f.parser->deviceInfo->eventInfo.trigInfo.triggerFilter, FilterType(0, true, 117));
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/models/UnitFileParserH51_ver101.hpp"
#include "parsers/models/tests/ModelTestSupport.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"
#include "platform/TempFolder.hpp"

using namespace vm::testkit;

namespace {

std::int32_t code(const wchar_t* name) {
    return instrument_models::code(name).value_or(-1);
}

using Parsed = model_tests::ParsedFile;
using model_tests::readAll;
using model_tests::withRecords;

}  // namespace

TEST(H51ParserFactory, ChoosesByModelVariantAndVersion) {
    ParserRegistry registry = ParserRegistry::withInstrumentRules();
    registerModelParsers(registry);
    struct Row {
        const wchar_t* model;
        std::int32_t subType;
        std::int32_t version;
        std::int32_t chosen;  // 0: UnsupportedFilesysverException, -1: UnsupportedInstrumentException
    };
    const Row rows[] = {
        {L"H51", 0, -1, 101},  {L"H51", 0, 101, 101}, {L"H51", 0, 102, 102}, {L"H51", 0, 103, 103},
        {L"H51", 0, 104, 104}, {L"H51", 0, 105, 105}, {L"H51", 0, 106, 106}, {L"H51", 0, 107, 107},
        {L"H51", 0, 108, 107}, {L"H51", 0, 109, 109}, {L"H51", 0, 110, 110}, {L"H51", 0, 111, 111},
        {L"H51", 0, 112, 112}, {L"H51", 0, 113, 113}, {L"H51", 0, 114, 114}, {L"H51", 0, 180, 114},
        {L"H50", 0, 101, 101}, {L"M45", 1, 105, 105}, {L"H51", 0, 100, 0},   {L"H51", 0, 0, 0},
        {L"G38", 0, 101, -1},  // sub-types 2 to 4 are the H51K's (its own tests)
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::wstring(r.model) + L" " + std::to_wstring(r.version));
        const std::int32_t model = code(r.model);
        if (r.chosen == 0) {
            try {
                registry.choose(model, r.subType, r.version, model, r.subType);
                ADD_FAILURE() << "no exception";
            } catch (const UnsupportedFilesysverException& e) {
                EXPECT_NE(std::string(e.what()).size(), 0u);
            }
        } else if (r.chosen < 0) {
            EXPECT_THROW(registry.choose(model, r.subType, r.version, model, r.subType),
                         UnsupportedInstrumentException);
        } else {
            const auto c = registry.choose(model, r.subType, r.version, model, r.subType);
            EXPECT_EQ(c.family, L"H51");
            EXPECT_EQ(c.version, r.chosen);
            SingleFile f;
            const auto parser = c.make(f);
            auto* h51 = dynamic_cast<UnitFileParserH51_ver101*>(parser.get());
            ASSERT_NE(h51, nullptr);
            EXPECT_EQ(std::wstring(h51->parserName()), L"UnitFileParserH51_ver" + std::to_wstring(r.chosen));
        }
    }
    // G-series instruments are bases only: no model rule leads to them.
    EXPECT_TRUE(registry.familyOf(code(L"G38"), 0).empty());
}

TEST(H51SummaryFile, ReadsSetupMainResultsSpectrumAndCalibration) {
    H51FileOptions o;
    o.profiles = 3;
    Parsed p(h51SummaryFile(o));
    const SettingsInfo& s = p.file.settInfo;
    EXPECT_FALSE(p.file.partlyRead);
    EXPECT_EQ(s.unitInfo.unitNumber, 5151);
    EXPECT_EQ(s.unitInfo.softwareSubVersion, 3);
    EXPECT_EQ(s.unitInfo.featMask & 0x3u, 0x3u);
    EXPECT_EQ(s.features & 0x4u, 0x4u);
    EXPECT_TRUE(p.file.headerInfo.title.empty());
    EXPECT_EQ(p.file.headerInfo.name, L"H51TEST");
    EXPECT_EQ(p.file.headerInfo.fileType.type, FileInfo::FileType::Result);

    const MeasureInfo& m = s.measureInfo;
    EXPECT_EQ(m.deviceFunction, 1);
    EXPECT_EQ(s.deviceInfo.numberOfProfiles, 3u);
    EXPECT_EQ(m.startDelayInfo.startDelay.span, 5000);
    EXPECT_EQ(m.doseMeterInfo.doseCriterionLevel, Db100::fromRaw(8500));
    EXPECT_EQ(m.doseMeterInfo.doseExchangeRate_3, 4);
    EXPECT_EQ(m.doseMeterInfo.featuresMask & 0x40Bu, 0x40Bu);
    EXPECT_EQ(p.channel().micInfo.micFeatures, 0x21u);
    EXPECT_EQ(p.channel().spectrumInfo.filter.filter, 3);
    ASSERT_EQ(p.channel().profilesInfo.size(), 3u);
    EXPECT_EQ(p.channel().profilesInfo.back().detector, 3);
    ASSERT_EQ(p.channelResults().profileResults.size(), 3u);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SLMResults& r = p.profile(i).slmResults;
        EXPECT_EQ(r.slmResultsMask & 0x7FFu, 0x1FFu);
        EXPECT_EQ(r.peak, Db100::fromRaw(10 * h51LevelWord(i + 1, 0, 0)));
        EXPECT_EQ(r.leq, Db100::fromRaw(10 * h51LevelWord(i + 1, 5, 0)));
        EXPECT_EQ(r.ltm5, Db100::fromRaw(10 * h51LevelWord(i + 1, 8, 0)));
        EXPECT_EQ(r.ldenType, 2u);
    }
    EXPECT_EQ(p.profile(0).slmResults.measureTime.span, 10000);

    ASSERT_EQ(p.channelResults().octave1_3ResultsList.size(), 1u);
    const OctaveResults& oct = p.channelResults().octave1_3ResultsList.front();
    EXPECT_EQ(oct.getInfo()->resultType, ComplexResultType(6, 6));
    ASSERT_EQ(oct.octaves.size(), 4u);
    EXPECT_EQ(oct.octaves[3], Db100::fromRaw(4300));
    EXPECT_TRUE(p.channelResults().resultsMask.test(129));
    EXPECT_TRUE(p.file.results.resultsMask.test(129));

    const ChannelInfo& ch = p.channel();
    EXPECT_EQ(ch.preCalibrationInfo.calibrationFactor, Db100::fromRaw(-30));
    EXPECT_EQ(ch.postCalibrationInfo.calibrationType, -1);
    EXPECT_EQ(ch.postCalibrationInfo.featuresMask, 1u);
    EXPECT_EQ(ch.featuresMask & 6u, 6u);
}

TEST(H51SummaryFile, DoseValuesAndUndefinedLav) {
    H51FileOptions o;
    o.dose = true;
    Parsed p(h51SummaryFile(o));
    const DoseMeterResults& first = p.profile(0).doseMeterResults;
    EXPECT_EQ(first.doseMeterResultsMask & 0x1003FFu, 0x1003FFu);
    EXPECT_EQ(first.lav, Db100::fromRaw(10 * h51LevelWord(1, 9, 0)));
    EXPECT_EQ(first.ult.span, 7000);
    EXPECT_EQ(p.profile(1).doseMeterResults.doseMeterResultsMask & 0x100000u, 0u);

    // An undefined lav word marks lav and tlav.
    std::vector<std::uint8_t> payload(34, 0);
    payload[22] = 0x00;
    payload[23] = 0xD0;
    MemoryStream in(payload);
    DoseMeterResults r;
    std::vector<std::int32_t> codes;
    const UnitFileParserH51_ver101::UndefinedReport log = [&codes](std::int32_t c) { codes.push_back(c); };
    UnitFileParserH51_ver101::readDoseValues(in, r, nullptr, &log);
    EXPECT_EQ(r.undefinedMask, 0x180u);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{19, 20}));
}

TEST(H51SummaryFile, BadRecordsAreFormatErrors) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> record4;
        int kind;
    };
    std::vector<std::uint16_t> setup(34, 0);
    std::vector<std::uint16_t> tooMany = setup;
    tooMany[8] = 101;
    const Case cases[] = {
        {"33 words", std::vector<std::uint16_t>(33, 0), 1},
        {"101 profiles", tooMany, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordStreamWriter extra;
        extra.record(4, c.record4);
        try {
            Parsed p(withRecords(h51SummaryFile(), extra));
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
    }
}

TEST(H51SummaryFile, G4xRecordsAndUnknownIds) {
    RecordStreamWriter extra;
    extra.record(43, {2, 0, 650, 30, 1, 2, 0, 0, 0, 0, 0});
    extra.record(46, {1, 0, 5, 5, 5, 5, 5, 5, 1});
    extra.record(65, {0, 0x4141, 0x312C, 0x3332, 0x2C34, 0, 0, 0});
    extra.record(47, {1});
    // Record 45 is the wave trigger in H51 files: mode 7 -> 10, 48 kHz, 30 s, 2.5 s period, filter 3.
    extra.record(45, {7, 1, 900, 0xFFEC, 5, 6, 480, 30, 25, 3, 16});
    Parsed p(withRecords(h51SummaryFile(), extra));
    const TriggerInfo& wave = p.file.settInfo.deviceInfo.waveInfo.trigInfo;
    EXPECT_EQ(wave.triggerMode, 10);
    EXPECT_EQ(wave.triggerSource, 4);
    EXPECT_EQ(wave.triggerGrad, -2);
    EXPECT_EQ(wave.triggerPre, 1);
    EXPECT_EQ(wave.triggerPeriod, 2.5);
    ASSERT_TRUE(wave.triggerFilter.has_value());
    EXPECT_EQ(wave.triggerFilter->filter, 3);
    EXPECT_EQ(p.file.settInfo.deviceInfo.waveInfo.samplingRate, Frequency10::fromRaw(480000));
    EXPECT_EQ(p.file.settInfo.deviceInfo.waveInfo.recTime.span, 30000);
    EXPECT_EQ(p.file.settInfo.deviceInfo.waveInfo.bitsPerSample, 16);
    EXPECT_EQ(p.file.settInfo.deviceInfo.featuresMask & 0x800u, 0x800u);
    const DeviceInfo& d = p.file.settInfo.deviceInfo;
    EXPECT_EQ(d.measureTriggerInfo.triggerMode, 1);
    EXPECT_EQ(d.measureTriggerInfo.triggerPre, 1);
    EXPECT_EQ(d.measureTriggerInfo.triggerGrad, 3);
    EXPECT_EQ(d.featuresMask & 0x42u, 0x42u);
    EXPECT_EQ(d.extIOInfo.mode, 3);
    EXPECT_EQ(d.extIOInfo.function, 1);
    EXPECT_EQ(d.extIOInfo.polarisation, 4);
    EXPECT_EQ(d.extIOInfo.featuresMask, 0x81);
    EXPECT_EQ(d.extIOInfo.activeLevel, 0);
    EXPECT_EQ(p.file.settInfo.textSetupInfo.setupVersion, Int100::fromRaw(12300));
    EXPECT_EQ(p.file.settInfo.textSetupInfo.setupSubVersion, 4);
    EXPECT_EQ(p.file.skippedRecordIds.count(47), 1u);
}

TEST(H51SummaryFile, TextSetupVersionStopsAtItsPayload) {
    // No closing comma inside the payload: the reader must not read on into the next record.
    RecordStreamWriter extra;
    extra.record(65, {0, 0x4141, 0x312C, 0x3332, 0x3534, 0x3736, 0x3938, 0x3130});
    extra.record(3, {0x2C2C});
    EXPECT_THROW(Parsed(withRecords(h51SummaryFile(), extra)), ParserException);
}

TEST(G4xHeaderWriters, RecordOneAndTwo) {
    SingleFile f;
    f.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
    f.headerInfo.fileType.type = FileInfo::FileType::Logger;
    f.headerInfo.name = L"NAME";
    UnitFileParserH51_ver101 parser(f);
    struct Case {
        int year;
        std::uint16_t date;  // packed word written
    };
    const Case cases[] = {
        {2024, static_cast<std::uint16_t>((24 << 9) | (5 << 5) | 17)}, {1999, 17}, {2130, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        f.headerInfo.date = DateTime(false);
        f.headerInfo.date.SetDate(c.year, 5, 17);
        std::vector<std::uint8_t> out;
        parser.writeFileHeaderRecord(out);
        ASSERT_EQ(out.size(), 24u);
        EXPECT_EQ(out[1], 0x0E);
        EXPECT_EQ(out[12] | (out[13] << 8), c.date);
    }
    std::vector<std::uint8_t> unit;
    parser.writeUnitRecord(unit);
    EXPECT_EQ(unit.size(), 22u);
    EXPECT_EQ(unit[1], 0x0B);
    EXPECT_EQ(parser.getHeaderRecordsSize(), 50u);
}

TEST(H51LoggerFile, SummaryResultsGiveOneRecordPerCycle) {
    H51FileOptions o;
    o.loggerRecords = 20;
    o.summaryEvery = 5;
    Parsed p(h51LoggerFile(o));
    ASSERT_FALSE(p.file.partlyRead);
    // The main results come from record 7 behind the body, not from the replayed copies.
    EXPECT_EQ(p.profile(0).slmResults.peak, Db100::fromRaw(10 * h51LevelWord(1, 0, 0)));

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ProfileResults& pr = p.profile(i);
        Sequence<Db100, SeqInfo>* peak = nullptr;
        for (auto& s : pr.loggerSequences)
            if (s.getInfo()->isSummaryResults() && s.getInfo()->resultType == ComplexResultType(1, 0))
                peak = &s;
        ASSERT_NE(peak, nullptr);
        const auto values = readAll(*peak);
        ASSERT_EQ(values.size(), 4u);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(values[c], Db100::fromRaw(10 * h51LevelWord(i + 1, 0, c)));
        ASSERT_EQ(pr.extraSequences5.size(), 1u);
        const auto slm = readAll(pr.extraSequences5.front());
        ASSERT_EQ(slm.size(), 4u);
        EXPECT_EQ(slm[3].leq, Db100::fromRaw(10 * h51LevelWord(i + 1, 5, 3)));
        EXPECT_EQ(slm[3].overloadTime.span, 3000);
    }
    ASSERT_EQ(p.channelResults().octave1_3Sequences.size(), 1u);
    const auto spectra = readAll(p.channelResults().octave1_3Sequences.front());
    ASSERT_EQ(spectra.size(), 4u);
    EXPECT_EQ(spectra[2].octaves.at(1), Db100::fromRaw(4102));
}

TEST(H51LoggerFile, SummaryValueSequencesByMeterAndProfile) {
    struct Case {
        const char* name;
        bool dose;
        std::int16_t function;
        int profiles;
        std::vector<std::int32_t> firstProfile;  // summary value kinds of profile 1, in order
        std::vector<std::int32_t> otherProfiles;
    };
    // The meter completion derives LEPd (kind 23) from the setup.
    const std::vector<std::int32_t> slm = {1, 7, 2, 3, 5, 6, 11, 8, 9, 23};
    const std::vector<std::int32_t> dose = {1, 7, 2, 3, 5, 6, 8, 9, 19, 20};
    const std::vector<std::int32_t> slmLr = {1, 7, 2, 3, 5, 6, 11, 8, 9, 130, 131, 23};
    // The dose completion derives SEL8, PSEL, LEPd, LEX,8h, E, E8h and TWA from the setup; each gets a
    // value sequence behind the stored values.
    const std::vector<std::int32_t> derived = {21, 22, 23, 281, 26, 27, 71};
    std::vector<std::int32_t> doseFirst = dose;
    doseFirst.push_back(91);
    doseFirst.insert(doseFirst.end(), derived.begin(), derived.end());
    std::vector<std::int32_t> doseOther = dose;
    doseOther.insert(doseOther.end(), derived.begin(), derived.end());
    const Case cases[] = {
        {"sound level meter", false, 0, 2, slm, slm},
        {"function -5", false, -5, 2, slmLr, slm},
        {"dose meter", true, 0, 3, doseFirst, doseOther},
        {"one profile", false, 0, 1, slm, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        H51FileOptions o;
        o.dose = c.dose;
        o.deviceFunction = c.function;
        o.profiles = c.profiles;
        o.loggerRecords = 10;
        Parsed p(h51LoggerFile(o));
        for (int i = 0; i < c.profiles; ++i) {
            SCOPED_TRACE(i);
            ProfileResults& pr = p.profile(i);
            std::vector<std::int32_t> kinds;
            for (auto& s : pr.loggerSequences) {
                if (!s.getInfo()->isSummaryResults())
                    continue;
                kinds.push_back(s.getInfo()->resultType.getSimpleType());
                // Overload follows profile 2's time, which the kit sets to the cycle number; a copy of
                // one profile has none.
                std::vector<bool> overloads;
                for (std::int64_t r = 0; r < 2; ++r) {
                    Db100 v;
                    DateTimeSpan t, step;
                    unsigned char status = 0;
                    ASSERT_TRUE(s.getRecord(r, v, t, status, step));
                    overloads.push_back(status != 0);
                }
                EXPECT_EQ(overloads, (std::vector<bool>{false, c.profiles > 1}));
            }
            EXPECT_EQ(kinds, i == 0 ? c.firstProfile : c.otherProfiles);
            EXPECT_EQ(pr.extraSequences5.size(), c.dose ? 0u : 1u);
            EXPECT_EQ(pr.extraSequences7.size(), c.dose ? 1u : 0u);
        }
        if (c.dose) {
            const auto records = readAll(p.profile(0).extraSequences7.front());
            ASSERT_EQ(records.size(), 2u);
            // A derived value sequence reads what the dose results of the same cycle hold.
            for (auto& s : p.profile(0).loggerSequences) {
                if (s.getInfo()->resultType != ComplexResultType(21, 0))
                    continue;
                Db100 sel8;
                ASSERT_TRUE(records[1].getLevel(0x400, sel8));
                EXPECT_EQ(readAll(s).at(1), sel8);
            }
            std::vector<std::int32_t> percentages;
            for (auto& s : p.profile(0).doubleSequences) {
                percentages.push_back(s.getInfo()->resultType.getSimpleType());
                EXPECT_EQ(readAll(s).size(), 2u);
            }
            EXPECT_EQ(percentages, (std::vector<std::int32_t>{24, 25, 175}));
            EXPECT_EQ(records[1].lav, Db100::fromRaw(10 * h51LevelWord(1, 9, 1)));
            EXPECT_EQ(records[1].overloadTime.span, 1000);
        }
    }
}

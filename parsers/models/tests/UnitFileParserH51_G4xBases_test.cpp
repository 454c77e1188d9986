// The G4x versions the H51 parser derives from, read through a family that exists only in this test
// (no real family creates a G4x parser).

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG4x_ver614.hpp"
#include "parsers/models/UnitFileParserG4x_ver615.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"

using vm::testkit::RecordStreamWriter;

namespace {

constexpr std::int32_t g4xTestCode = 9907;  // outside the instrument table

void registerG4xTestFamily() {
    static std::once_flag once;
    std::call_once(once, [] {
        ParserRegistry& r = ParserRegistry::global();
        r.addModelRule({g4xTestCode, {}, L"G4xTest"});
        r.registerParser(L"G4xTest", 603,
                         [](SingleFile& f) { return std::make_unique<UnitFileParserG4x_ver603>(f); });
        r.registerParser(L"G4xTest", 613,
                         [](SingleFile& f) { return std::make_unique<UnitFileParserG4x_ver613>(f); });
        r.registerParser(L"G4xTest", 614,
                         [](SingleFile& f) { return std::make_unique<UnitFileParserG4x_ver614>(f); });
        r.registerParser(L"G4xTest", 615,
                         [](SingleFile& f) { return std::make_unique<UnitFileParserG4x_ver615>(f); });
    });
}

// Header records from the G4x writers, then `records`, then the end marker.
std::vector<std::uint8_t> g4xFile(std::uint16_t version, const RecordStreamWriter& records) {
    SingleFile f;
    f.headerInfo.fileType.type = FileInfo::FileType::Result;
    f.headerInfo.name = L"G4X";
    f.settInfo.unitInfo.unitType = g4xTestCode;
    f.settInfo.unitInfo.fileSystemVersion = Int100::fromRaw(version);
    f.settInfo.measureInfo.channelsInfo.push_back(ChannelInfo(1));
    f.settInfo.measureInfo.channelsInfo.front().mode = 1;
    const UnitFileParserG4x_ver603 writer(f);
    std::vector<std::uint8_t> out;
    writer.writeFileHeaderRecord(out);
    out.insert(out.end(), {0, 0, 0, 0});  // the second date and time the caller appends
    writer.writeUnitRecord(out);
    out.insert(out.end(), records.data().begin(), records.data().end());
    out.insert(out.end(), {0xFF, 0xFF});
    return out;
}

SingleFile parse(const std::vector<std::uint8_t>& bytes) {
    registerG4xTestFamily();
    SingleFile file;
    MemoryStream in(bytes);
    UnitFileParser parser(file, nullptr);
    parser.parse(in, L"g4x.bin", 0, nullptr);
    return file;
}

// Record 4 of version 603: offsets 0 to 21 as G3x, then the G4x words.
std::vector<std::uint16_t> setupWords(std::size_t words) {
    std::vector<std::uint16_t> w(words, 0);
    w[2] = 4;    // device function: dose
    w[7] = 2;    // profiles
    w[11] = 1;   // field correction
    w[12] = 3;   // leq integration
    w[13] = 1;   // spectrum filter word
    w[15] = 60;  // exposure time, minutes
    w[16] = 850;
    w[17] = 800;
    w[18] = 5;
    if (words > 27) {
        w[19] = 2;   // calibration type
        w[22] = 1;   // RPM
        w[23] = 60;  // pulses
        w[24] = 1;   // outdoor filter
        w[25] = 3;   // outdoor type
        w[26] = 1;   // compensation filter
        w[27] = 1;   // voltage input
    }
    return w;
}

}  // namespace

TEST(G4xSetupRecord, Version603AndItsRmsDetectorIn614) {
    struct Case {
        const char* name;
        std::uint16_t version;
        std::size_t words;
        std::uint16_t rmsWord;  // at offset 58 (word 29) when the record holds it
        std::optional<SpectrumInfo::RMSDetector> rms;
        int error;  // -1: none, else the InvalidFileFormatException kind
    };
    const Case cases[] = {
        {"603, 28 words", 603, 28, 0, std::nullopt, -1},
        {"614, 30 words, fast", 614, 30, 1, SpectrumInfo::fast, -1},
        {"614, unknown detector word", 614, 30, 7, std::nullopt, -1},
        {"614, 29 words", 614, 29, 0, std::nullopt, 1},
        {"603, 27 words", 603, 27, 0, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint16_t> w = setupWords(c.words);
        if (c.words >= 30)
            w[29] = c.rmsWord;
        RecordStreamWriter records;
        records.record(4, w);
        if (c.error >= 0) {
            try {
                parse(g4xFile(c.version, records));
                ADD_FAILURE() << "no exception";
            } catch (const InvalidFileFormatException& e) {
                EXPECT_EQ(e.kind(), c.error);
            }
            continue;
        }
        const SingleFile f = parse(g4xFile(c.version, records));
        const MeasureInfo& m = f.settInfo.measureInfo;
        const ChannelInfo& ch = m.channelsInfo.front();
        EXPECT_EQ(m.deviceFunction, 4);
        EXPECT_EQ(ch.profilesInfo.size(), 2u);
        EXPECT_EQ(m.leqInt, 3);
        EXPECT_EQ(ch.spectrumInfo.filter.filter, 0xFFFF);  // G3x would keep code 1
        EXPECT_EQ(m.doseMeterInfo.doseExposureTime.span, 3600000);
        EXPECT_EQ(m.doseMeterInfo.doseCriterionLevel, Db100::fromRaw(8500));
        EXPECT_EQ(m.doseMeterInfo.doseExchangeRate, 5);
        EXPECT_EQ(ch.spectrumInfo.rmsDetector, c.rms);
        if (c.words > 27) {
            EXPECT_EQ(ch.calibrationInfo.calibrationType, 2);
            EXPECT_TRUE(m.rpmInfo.rpmOn);
            EXPECT_EQ(m.rpmInfo.rpmPulse, 60);
            EXPECT_TRUE(ch.micInfo.outdoorFilter);
            EXPECT_EQ(ch.micInfo.outdoorType, 3);
            EXPECT_EQ(ch.micInfo.micFeatures, 0x0Bu);
            EXPECT_TRUE(m.voltageInput);
        } else {
            EXPECT_EQ(ch.micInfo.micFeatures, 1u);
        }
    }
}

// An RT60 measurement (device function 8) keeps its method in the dose criterion's word; the RT60
// settings record of a G4x file sets the first feature bit.
TEST(G4xSetupRecord, Rt60MethodWordAndSettingsFeature) {
    std::vector<std::uint16_t> w = setupWords(28);
    w[2] = 8;
    w[16] = 3;
    RecordStreamWriter records;
    records.record(4, w);
    records.record(26, {1, 2, 2, 10, 2, 0, 0, 0, 0, 1});
    records.record(4, w);
    const SingleFile f = parse(g4xFile(603, records));
    const MeasureInfo& m = f.settInfo.measureInfo;
    EXPECT_EQ(m.deviceFunction, 8);
    EXPECT_EQ(m.rt60Info.method, 3);  // the second record 4 overrides record 26's 2
    EXPECT_EQ(m.rt60Info.featuresMask, 1u);
    EXPECT_EQ(m.doseMeterInfo.doseCriterionLevel, DoseMeterInfo().doseCriterionLevel);
}

TEST(G4xRecords, ProfilesTriggersAndSkippedTextSetupVersion) {
    RecordStreamWriter records;
    records.record(4, setupWords(30));
    records.beginRecord(5).word(2 << 8);
    records.beginRecord(6).words({3, 1, 0x0B, 25, 0}).endRecord();
    records.beginRecord(6).words({4, 2, 0x05, 0, 0}).endRecord();
    records.endRecord();
    records.record(44, {1, 0, 650, 2, 3, 4});                // logger trigger
    records.record(45, {0, 1, 700, 0, 0, 0});                // recorder trigger
    records.record(49, {1, 0, 650, 1, 1, 2, 2, 10, 24, 3});  // event trigger: 48 kHz / 2^2
    // The test unit writes no text setup version: the record is skipped unread, malformed as it is.
    records.record(65, {1, 2, 3});
    records.record(47, {0});
    const SingleFile f = parse(g4xFile(615, records));
    const ChannelInfo& ch = f.settInfo.measureInfo.channelsInfo.front();
    ASSERT_EQ(ch.profilesInfo.size(), 2u);
    EXPECT_EQ(ch.profilesInfo.front().buffer, 0x0Bu);  // the logger mask as it stands
    EXPECT_EQ(ch.profilesInfo.back().detector, 4);
    EXPECT_EQ(ch.calibrationInfo.calibrationFactor, Db100::fromRaw(250));
    const DeviceInfo& d = f.settInfo.deviceInfo;
    EXPECT_EQ(d.loggerTriggerInfo.triggerMode, 1);
    EXPECT_EQ(d.loggerTriggerInfo.triggerSource, 1);
    EXPECT_EQ(d.loggerTriggerInfo.triggerGrad, 2);
    EXPECT_EQ(d.loggerTriggerInfo.triggerPost, 4);
    EXPECT_EQ(d.recorderTriggerInfo.triggerLevel, Db10::fromRaw(700));
    EXPECT_EQ(d.featuresMask & 0x01Cu, 0x01Cu);
    EXPECT_EQ(d.eventInfo.samplingRate, Frequency10::fromRaw(120000));
    EXPECT_EQ(d.eventInfo.preTrigTime.span, 4000);
    EXPECT_EQ(d.eventInfo.recTime.span, 10000);
    EXPECT_EQ(d.eventInfo.channelsMask, 3);
    EXPECT_EQ(f.settInfo.unitInfo.featMask & 0x2u, 0x2u);
    EXPECT_EQ(f.skippedRecordIds.count(47), 1u);
    EXPECT_EQ(f.skippedRecordIds.count(65), 0u);
}

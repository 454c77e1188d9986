// Adding part files found beside a measurement: where a wave part is placed (clock alignment of the
// first part, snapping to the expected start), the measurement files of a G45 of unit sub-type 7,
// and the parts that are refused.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/types/InstrumentModels.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/WaveNameMarkers.hpp"
#include "parsers/tests/CompanionFixtures.hpp"

using namespace companion_test;

namespace {

constexpr std::int32_t serial = 77;

class FilePart : public ::testing::Test {
protected:
    void SetUp() override {
        settings.unitInfo.unitType = *instrument_models::code(L"H59");
        settings.unitInfo.unitNumber = serial;
        settings.measureInfo.measureDateTime = DateTime(at(10, 0, 0));
        writeFile(folder / "L0001.trl", "logger");
        logger = folder.file("L0001.trl");
    }

    // A one-channel recording of 16 samples at 8 kHz (2 ms), by this instrument unless told.
    void writePart(const std::string& name, const vm::platform::SYSTEMTIME& start,
                   std::int32_t unitNumber = serial, std::int32_t unitType = 0) {
        const std::int32_t type = unitType != 0 ? unitType : settings.unitInfo.unitType;
        writeFile(folder / name, waveImage(1, 8000, 16, std::vector<std::int32_t>(16, 1),
                                           Instrument{type, 0, unitNumber, start}));
    }

    Folder folder;
    SettingsInfo settings;
    std::wstring logger;
};

TEST_F(FilePart, FirstPartAlignedWithTheMeasurementsClock) {
    struct Case {
        const char* what;
        bool continuous;  // wave feature and continuous recording
        bool first;
        vm::platform::SYSTEMTIME start;
        std::int64_t want;
    } cases[] = {
        {"a minute late", true, true, at(10, 1, 0), 1},
        {"a minute and 1 ms late", true, true, at(10, 1, 0, 1), 60002},
        {"a minute early", true, true, at(9, 59, 0), 1},
        {"not the first part", true, false, at(10, 1, 0), 60001},
        {"without continuous recording", false, true, at(10, 0, 5), 5001},
    };
    for (const Case& c : cases) {
        SettingsInfo s = settings;
        if (c.continuous) {
            s.deviceInfo.featuresMask = DeviceInfo::waveInfoBit;
            s.deviceInfo.waveInfo.trigInfo.recordingMode = TriggerInfo::RecordingMode::Continuous;
        }
        writePart("W0002.wav", c.start);
        FileNameMarkersManager markers;
        if (!c.first)
            markers.append(-100000, L"W0001", 10, true, true, 0);
        ASSERT_TRUE(addFilePart(markers, L"W0002", logger, s, nullptr)) << c.what;
        const auto it = markers.findByName(L"W0002");
        ASSERT_NE(it, markers.end()) << c.what;
        EXPECT_EQ(it->startTime, c.want) << c.what;
        EXPECT_EQ(it->duration, 2) << c.what;
        EXPECT_TRUE(it->wave && !it->missingWave) << c.what;
    }
}

TEST_F(FilePart, SnapsToTheExpectedStartWithin2Seconds) {
    writePart("W0001.wav", at(10, 0, 7));  // start 7001
    struct Case {
        std::optional<std::int64_t> expected;
        std::int64_t want;
    } cases[] = {
        {std::nullopt, 7001}, {5001, 5001}, {9001, 9001}, {9002, 7001}, {4999, 7001}, {0, 7001},
    };
    for (const Case& c : cases) {
        FileNameMarkersManager markers;
        ASSERT_TRUE(addFilePart(markers, L"W0001", logger, settings, c.expected ? &*c.expected : nullptr));
        EXPECT_EQ(markers.front().startTime, c.want) << (c.expected ? *c.expected : -1);
    }
}

TEST_F(FilePart, PartsLookedUpBesideTheLocationAndKeptInOrder) {
    writePart("W0002.WAV", at(10, 0, 2));
    writePart("w0001.wav", at(10, 0, 1));
    writePart("W0003.wav", at(10, 0, 3), serial + 1);
    writeFile(folder / "W0004.wav", waveImage(1, 8000, 16, {1, 2}, std::nullopt));  // no instrument chunk
    writeFile(folder / "W0005.wav", "RIFF....WAVEjunk");
    const std::wstring folderPath = folder.path().wstring();

    FileNameMarkersManager markers;
    EXPECT_TRUE(addFilePart(markers, L"W0002.xyz", logger, settings, nullptr, 40));  // extension replaced
    EXPECT_TRUE(addFilePart(markers, L"W0001", folderPath, settings, nullptr));      // a folder as location
    struct Refused {
        const char* what;
        std::wstring name;
        std::wstring location;
    } refused[] = {
        {"not there", L"W0009", logger},           {"another instrument", L"W0003", logger},
        {"no instrument chunk", L"W0004", logger}, {"not a wave file", L"W0005", logger},
        {"climbing out", L"../W0001", logger},     {"no location", L"W0001", L""},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(addFilePart(markers, r.name, r.location, settings, nullptr)) << r.what;
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].fileName, L"W0001");
    EXPECT_EQ(markers[0].startTime, 1001);
    EXPECT_EQ(markers[1].fileName, L"W0002.xyz");
    EXPECT_EQ(markers[1].startTime, 2001);
    EXPECT_EQ(markers[1].startTimeOfs, 40);
}

TEST_F(FilePart, G45SubType7PartsAreMeasurementFilesOfTheSameInstrument) {
    settings.unitInfo.unitType = *instrument_models::code(L"G45");
    settings.unitInfo.unitSubType = 7;
    writeFile(folder / "L0002.TRL", "part");
    writeFile(folder / "L0003.TRL", "other");
    writeFile(folder / "L0004.TRL", "broken");
    // Stand-in for the instrument file parser: parts are loggers of 1.5 s, L0003 of another
    // instrument, L0004 unreadable.
    const InstrumentFileReader reader = [&](const std::filesystem::path& path, std::uint32_t,
                                            SingleFile& out) {
        if (path.filename() == "L0004.TRL")
            throw std::runtime_error("unreadable");
        out.settInfo.unitInfo = settings.unitInfo;
        if (path.filename() == "L0003.TRL")
            out.settInfo.unitInfo.unitNumber += 1;
        out.settInfo.measureInfo.measureDateTime = DateTime(at(10, 5, 0));
        auto axis = std::make_shared<SeqCommon>();
        axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(500), 0, 3, 0, DateTimeSpan()));
        out.timeAxes[0].axis = axis;
    };
    FileNameMarkersManager markers;
    const std::int64_t expected = 300500;  // never snapped: the part's own clock places it
    EXPECT_FALSE(addFilePart(markers, L"l0001.trl", logger, settings, nullptr, 0, reader));  // itself
    EXPECT_FALSE(addFilePart(markers, L"L0003.TRL", logger, settings, nullptr, 0, reader));
    EXPECT_FALSE(addFilePart(markers, L"L0004.TRL", logger, settings, nullptr, 0, reader));
    ASSERT_TRUE(addFilePart(markers, L"L0002.TRL", logger, settings, &expected, 0, reader));
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].startTime, 300001);
    EXPECT_EQ(markers[0].duration, 1500);
}

}  // namespace

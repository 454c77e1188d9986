#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/base/WaveFileParserException.hpp"
#include "core/results/Results.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/CompanionFolder.hpp"
#include "parsers/CompanionWaveFile.hpp"
#include "parsers/WaveFileDiscovery.hpp"
#include "parsers/WaveFileParser.hpp"
#include "parsers/WaveParser_TrelWaveSeqConvFunc.hpp"
#include "parsers/WaveSequences.hpp"
#include "parsers/tests/CompanionFixtures.hpp"
#include "parsers/tests/WaveReadBack.hpp"

using namespace companion_test;

namespace {

const std::int32_t h59 = *instrument_models::code(L"H59");
constexpr std::int32_t serial = 1234;

Instrument sameInstrument(const vm::platform::SYSTEMTIME& start) {
    return Instrument{h59, 0, serial, start};
}

// Samples of a 2-channel recording: channel 0 counts up from 100, channel 1 down from -100.
std::vector<std::int32_t> twoChannelSamples(int frames) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(100 + i);
        out.push_back(-100 - i);
    }
    return out;
}

// The samples a wave sequence reads back, as raw 16-bit values: the sequence scales full scale to the
// channel's full-scale level re 1 Pa.
std::vector<long> readBack(WaveSequence& s, std::int64_t count) {
    const WaveInfo& w = s.getInfo()->channelInfo->waveInfo;
    const double fullScale = std::pow(
        10.0, WaveParser_TrelWaveSeqConvFunc::fullScaleLevel(w, WaveParser_TrelWaveSeqConvFunc::sound) / 20);
    return wave_test::readBackSamples(s, fullScale, count);
}

}  // namespace

TEST(WaveFileParser, ReadsFormatInstrumentAndWhereTheSamplesLie) {
    const std::string image =
        waveImage(2, 48000, 16, twoChannelSamples(5), sameInstrument(at(10, 0, 1, 500)));
    std::istringstream in(image);
    ASSERT_TRUE(WaveFileParser::isWaveFile(in));
    WaveFileParser parser;
    parser.parse(in, L"/x/w.wav");
    const SingleFile& f = parser.file;
    EXPECT_EQ(f.headerInfo.fileType.type, FileInfo::FileType::Wave);
    const auto& fmt = f.settInfo.measureInfo.waveFormat;
    EXPECT_EQ(fmt.nChannels, 2);
    EXPECT_EQ(fmt.nSamplesPerSec, 48000u);
    EXPECT_EQ(fmt.wBitsPerSample, 16);
    EXPECT_EQ(fmt.nBlockAlign, 4);
    EXPECT_EQ(fmt.SubFormat, vm::platform::pcmSubFormat);
    EXPECT_EQ(f.settInfo.unitInfo.unitType, h59);
    EXPECT_EQ(f.settInfo.unitInfo.unitNumber, serial);
    EXPECT_EQ(f.settInfo.measureInfo.measureDateTime, DateTime(at(10, 0, 1, 500)));
    ASSERT_EQ(f.results.channelResults.size(), 2u);
    EXPECT_TRUE(f.results.channelResults.back().resultsMask.test(404));
    const SeqCommon& axis = *WaveFileParser::waveAxis(f);
    EXPECT_EQ(axis.getRecsCount(), 5);
    EXPECT_EQ(axis.getScalingFactor(), 48000);
    // RIFF header 12, fmt 24, instrument chunk 34, data chunk header 8.
    EXPECT_EQ(axis.getPeriods().front().startOfs, 12 + 24 + 34 + 8);
    EXPECT_EQ(parser.dataOffset, 12 + 24 + 34 + 8);
}

TEST(WaveFileParser, RefusesWhatItCannotRead) {
    const auto samples = twoChannelSamples(2);
    std::string noFormat = waveImage(2, 48000, 16, samples, std::nullopt);
    noFormat.replace(12, 4, "junk");
    struct Case {
        const char* what;
        std::string image;
        int code;
    } cases[] = {
        {"not RIFF", "RIFX" + waveImage(2, 48000, 16, samples, std::nullopt).substr(4), 4},
        {"float samples", waveImage(2, 48000, 32, samples, std::nullopt, 3), 1},
        {"no format chunk", noFormat, 0},
        {"no data chunk", waveImage(2, 48000, 16, samples, std::nullopt, 1, false), 4},
        {"12-bit samples", waveImage(2, 48000, 12, samples, std::nullopt), 4},
        {"no channel", waveImage(0, 48000, 16, samples, std::nullopt), 4},
        {"cut in the header", waveImage(2, 48000, 16, samples, std::nullopt).substr(0, 20), 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.image);
        WaveFileParser parser;
        try {
            parser.parse(in, L"w.wav");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const WaveFileParserException& e) {
            EXPECT_EQ(e.code(), c.code) << c.what;
        }
    }
}

TEST(CompanionFolder, FindsNamesWhateverTheirCaseAndNeverOutsideTheFolder) {
    Folder outer;
    const std::filesystem::path inner = outer / "measure";
    std::filesystem::create_directory(inner);
    writeFile(inner / "W0001.WAV", "x");
    writeFile(inner / "w0002.wav", "x");
    writeFile(inner / "W0002.wav", "x");
    writeFile(outer / "secret.wav", "x");
    std::filesystem::create_directory(inner / "sub.wav");
    std::filesystem::create_symlink(outer / "secret.wav", inner / "link.wav");

    struct Case {
        const wchar_t* name;
        const char* found;  // null: none
    } cases[] = {
        {L"w0001.wav", "W0001.WAV"},
        {L"W0001.wav", "W0001.WAV"},
        {L"W0002.wav", "W0002.wav"},
        {L"w0002.wav", "w0002.wav"},
        {L"../secret.wav", nullptr},
        {L"..\\secret.wav", nullptr},
        {L"/etc/passwd", nullptr},
        {L"..", nullptr},
        {L"", nullptr},
        {L"sub.wav", nullptr},
        {L"link.wav", nullptr},
        {L"c:secret.wav", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = companion::findInFolder(inner, c.name);
        const std::string got = found ? found->filename().string() : "(none)";
        EXPECT_EQ(got, c.found ? c.found : "(none)") << std::filesystem::path(c.name);
    }
}

namespace {

class CompanionWave : public ::testing::Test {
protected:
    void SetUp() override {
        settings.unitInfo.unitType = h59;
        settings.unitInfo.unitNumber = serial;
        settings.measureInfo.measureDateTime = DateTime(at(10, 0, 0));
        for (int c = 1; c <= 3; ++c) {
            settings.measureInfo.channelsInfo.emplace_back(c);
            settings.measureInfo.channelsInfo.back().profilesInfo.emplace_back();
            results.channelResults.emplace_back(&settings, c);
        }
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 60, 0, DateTimeSpan()));
        logger = folder.file("L0001.trl");
        writeFile(folder / "L0001.trl", "logger");
    }

    FileNameMarker part(const std::wstring& name, std::int64_t time = 1001, bool missing = false) const {
        return FileNameMarker{time, name, 1000, true, missing, 0};
    }
    std::list<WavesWaveSequence>& waves(int channel) {
        return std::next(results.channelResults.begin(), channel)->wavesWaveSequences;
    }

    Folder folder;
    SettingsInfo settings;
    Results results{&settings};
    SeqCommon axis;
    std::wstring logger;
};

}  // namespace

TEST_F(CompanionWave, AttachesEachRecordedChannelWithItsOwnSamples) {
    writeFile(folder / "w0001.WAV",
              waveImage(2, 48000, 16, twoChannelSamples(4), sameInstrument(at(10, 0, 1))));
    const FileNameMarkersManager markers{part(L"X0009", 1, true), part(L"W0001")};
    attachWaveFile(markers, results, settings, axis, logger);

    const EventInfo& wave = settings.deviceInfo.waveInfo;
    EXPECT_EQ(wave.samplingRate.f10, 480000);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.channelsMask, 3);
    EXPECT_NE(settings.deviceInfo.featuresMask & 0x800u, 0u);
    EXPECT_EQ(settings.measureInfo.waveFormat.nSamplesPerSec, 48000u);
    ASSERT_EQ(waves(0).size(), 1u);
    ASSERT_EQ(waves(1).size(), 1u);
    EXPECT_TRUE(waves(2).empty());  // the recording has two channels only
    EXPECT_TRUE(results.resultsMask.test(404));
    EXPECT_FALSE(results.channelResults.back().resultsMask.test(404));

    WaveSequence& first = waves(0).front();
    EXPECT_TRUE(first.getInfo()->resultType.isSimpleType(wave_sequences::wavesKind));
    EXPECT_EQ(first.getSeqCommon()->getScalingFactor(), 48000);
    // The part starts at 1001 ms: its first sample at unit (1001 - 1) * 48000 + 1.
    EXPECT_EQ(first.getSeqCommon()->getFirstRecordTime().span, 1000 * 48000 + 1);
    EXPECT_EQ(readBack(first, 4), (std::vector<long>{100, 101, 102, 103}));
    EXPECT_EQ(readBack(waves(1).front(), 4), (std::vector<long>{-100, -101, -102, -103}));

    attachWaveFile(markers, results, settings, axis, logger);
    EXPECT_EQ(waves(0).size(), 1u);
    EXPECT_EQ(waves(1).size(), 1u);
}

TEST_F(CompanionWave, ChannelWithoutProfileKeepsTheOffsetForTheNext) {
    settings.measureInfo.channelsInfo.front().profilesInfo.clear();
    writeFile(folder / "W0001.wav",
              waveImage(2, 8000, 16, twoChannelSamples(3), sameInstrument(at(10, 0, 0))));
    attachWaveFile({part(L"W0001")}, results, settings, axis, logger);
    EXPECT_TRUE(waves(0).empty());
    ASSERT_EQ(waves(1).size(), 1u);
    // Channel 1 reads the recording's first channel: the offset moves only for channels attached.
    EXPECT_EQ(readBack(waves(1).front(), 3), (std::vector<long>{100, 101, 102}));
}

TEST_F(CompanionWave, NothingChangesWithoutAPresentReadablePart) {
    writeFile(folder.path().parent_path() / "w0001.wav",
              waveImage(1, 8000, 16, {1, 2}, sameInstrument(at(10, 0, 0))));
    writeFile(folder / "notwave.wav", "RIFF....WAVEjunk");
    struct Case {
        const char* what;
        FileNameMarkersManager markers;
    } cases[] = {
        {"only missing parts", {part(L"W0001", 1001, true)}},
        {"no file of that name", {part(L"W0404")}},
        {"name climbing out", {part(L"../w0001")}},
        {"name climbing out, Windows separator", {part(L"..\\w0001")}},
        {"absolute name", {part((folder.path().parent_path() / "w0001").wstring())}},
        {"not a wave file", {part(L"notwave")}},
    };
    const SettingsInfo before = settings;
    for (const Case& c : cases) {
        attachWaveFile(c.markers, results, settings, axis, logger);
        EXPECT_TRUE(waves(0).empty()) << c.what;
        EXPECT_FALSE(results.resultsMask.test(404)) << c.what;
        EXPECT_TRUE(settings == before) << c.what;
    }
}

TEST_F(CompanionWave, DiscoveryTakesRecordingsOfThisInstrumentWithinTheMeasurement) {
    struct Case {
        const char* file;
        std::optional<Instrument> instrument;
        bool taken;
    } cases[] = {
        {"R0001.WAV", sameInstrument(at(10, 0, 0)), true},         // at the start
        {"R0002.wav", sameInstrument(at(9, 59, 59, 999)), false},  // 1 ms before
        {"R0003.wav", sameInstrument(at(10, 0, 59, 998)), true},   // 2 ms before the end
        {"R0004.wav", sameInstrument(at(10, 0, 59, 999)), false},  // 1 ms before the end
        {"R0005.wav", Instrument{h59, 0, serial + 1, at(10, 0, 5)}, false},
        {"R0006.wav", std::nullopt, false},  // no start time, no serial number
        {"R0007.txt", sameInstrument(at(10, 0, 5)), false},
    };
    for (const Case& c : cases)
        writeFile(folder / c.file, waveImage(1, 8000, 16, {1, 2, 3, 4}, c.instrument));

    FileNameMarkersManager markers;
    EXPECT_TRUE(discoverWaveFiles(markers, settings, axis, logger));
    std::vector<std::wstring> names;
    for (const FileNameMarker& m : markers) {
        names.push_back(m.fileName);
        EXPECT_TRUE(m.wave && !m.missingWave);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"R0001", L"R0003"}));
    EXPECT_EQ(markers.front().startTime, 1);
    EXPECT_EQ(markers.back().startTime, 59999);
    EXPECT_EQ(markers.front().duration, 1);  // four samples at 8 kHz, rounded up to whole ms
}

TEST_F(CompanionWave, RefreshAddsOnlyWhatIsNotListedAndTellsTheRanges) {
    writeFile(folder / "R0001.wav",
              waveImage(1, 8000, 16, std::vector<std::int32_t>(16000, 0), sameInstrument(at(10, 0, 10))));
    FileNameMarkersManager markers{part(L"W0001", 2001, true)};
    int added = -1;
    WaveMarkerRanges ranges;
    EXPECT_TRUE(UpdateWaveMarkersFromDisk(markers, settings, axis, logger, true, &added, &ranges));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(ranges.present, (RangeList{10001, 12000}));
    EXPECT_EQ(ranges.missing, (RangeList{2001, 3000}));
    EXPECT_TRUE(UpdateWaveMarkersFromDisk(markers, settings, axis, logger, false, &added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(markers.size(), 2u);

    std::filesystem::remove(folder / "R0001.wav");
    EXPECT_FALSE(UpdateWaveMarkersFromDisk(markers, settings, axis, logger, false, &added));
    EXPECT_EQ(added, 0);
}

TEST_F(CompanionWave, G45SubType7RecordsItsAudioAsInstrumentFiles) {
    const std::int32_t g45 = *instrument_models::code(L"G45");
    settings.unitInfo.unitType = g45;
    settings.unitInfo.unitSubType = 7;
    // Stand-in for the instrument file parser: an audio file of this instrument from 10:00:02, one
    // channel of 16-bit samples at 8 kHz whose samples start at byte 0 of the file.
    std::vector<std::uint32_t> flagsSeen;
    const InstrumentFileReader reader = [&](const std::filesystem::path& path, std::uint32_t flags,
                                            SingleFile& out) {
        flagsSeen.push_back(flags);
        if (path.extension() != ".TRL")
            throw std::runtime_error("not an audio file");
        out.headerInfo.fileType.type = FileInfo::FileType::InstrumentAudio;
        out.settInfo.unitInfo = settings.unitInfo;
        out.settInfo.measureInfo.measureDateTime = DateTime(at(10, 0, 2));
        out.settInfo.measureInfo.waveFormat = {1, 1, 8000, 16000, 2, 16, 0, 0, 0, {}};
        out.settInfo.measureInfo.channelsInfo.emplace_back(1);
        out.results.channelResults.emplace_back(1);
        out.results.channelResults.back().resultsMask.set(404);
        auto axis = std::make_shared<SeqCommon>();
        axis->setScalingFactor(8000);
        axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 3, 0, DateTimeSpan()));
        out.timeAxes[0].axis = axis;
    };
    writeFile(folder / "A0001.TRL", std::string("\x07\x00\x08\x00\x09\x00", 6));

    FileNameMarkersManager markers;
    EXPECT_TRUE(discoverWaveFiles(markers, settings, axis, logger, reader));
    ASSERT_EQ(markers.size(), 1u);  // the logger file itself is no audio file
    EXPECT_EQ(markers.front().fileName, L"A0001.TRL");
    EXPECT_EQ(markers.front().startTime, 2001);
    EXPECT_EQ(flagsSeen.front(), 0x8u);  // looking for audio skips the logger body

    attachWaveFile(markers, results, settings, axis, logger, reader);
    ASSERT_EQ(waves(0).size(), 1u);
    EXPECT_EQ(readBack(waves(0).front(), 3), (std::vector<long>{7, 8, 9}));
}

TEST_F(CompanionWave, RefreshBringsTheAudioMarkersOfTheResultsUpToDate) {
    writeFile(folder / "R0001.wav",
              waveImage(1, 8000, 16, std::vector<std::int32_t>(16000, 0), sameInstrument(at(10, 0, 10))));
    auto spans = [](const MarkerSequence* s) {
        return s ? std::vector<DateTimeSpan>(s->marker().begin(), s->marker().end())
                 : std::vector<DateTimeSpan>{};
    };
    const std::vector<DateTimeSpan> present{DateTimeSpan(10001), DateTimeSpan(12000)};
    struct Case {
        const char* what;
        FileNameMarkersManager markers;
        std::vector<DateTimeSpan> missing;  // empty: marker 36 gone
    } cases[] = {
        {"a part still missing", {part(L"W0001", 2001, true)}, {DateTimeSpan(2001), DateTimeSpan(3000)}},
        {"nothing missing any more", {}, {}},
    };
    for (const Case& c : cases) {
        Results res(&settings);
        res.addMarkerSequence(MarkerInfo(36, 25, {DateTimeSpan(1), DateTimeSpan(500)}), &settings, &axis,
                              false);
        FileNameMarkersManager markers = c.markers;
        int added = 0;
        EXPECT_TRUE(UpdateWaveMarkersFromDisk(res, markers, settings, axis, logger, true, &added)) << c.what;
        EXPECT_EQ(added, 1) << c.what;
        EXPECT_EQ(spans(res.findMarkerSequence(36)), c.missing) << c.what;
        ASSERT_NE(res.findMarkerSequence(33), nullptr) << c.what;
        EXPECT_EQ(res.findMarkerSequence(33)->marker().markerType, 22) << c.what;
        EXPECT_EQ(spans(res.findMarkerSequence(33)), present) << c.what;
    }
}

TEST_F(CompanionWave, RefreshLaysTheChannelsRecordingOutAgainWithTheNewMarkers) {
    writeFile(folder / "W0001.wav",
              waveImage(2, 8000, 16, twoChannelSamples(3), sameInstrument(at(10, 0, 1))));
    FileNameMarkersManager markers{part(L"W0001")};
    attachWaveFile(markers, results, settings, axis, logger);
    ASSERT_EQ(waves(0).size(), 1u);
    EXPECT_EQ(readBack(waves(0).front(), 10), (std::vector<long>{100, 101, 102}));

    // The part was still being copied when the logger was read; a second part has come since.
    writeFile(folder / "W0001.wav",
              waveImage(2, 8000, 16, twoChannelSamples(5), sameInstrument(at(10, 0, 1))));
    writeFile(folder / "R0002.wav", waveImage(1, 8000, 16, {1, 2}, sameInstrument(at(10, 0, 30))));
    int added = 0;
    ASSERT_TRUE(UpdateWaveMarkersFromDisk(results, markers, settings, axis, logger, true, &added));
    EXPECT_GT(added, 0);
    EXPECT_EQ(results.waveNameMarkersManager, markers);
    for (int c : {0, 1}) {
        WavesWaveSequence& s = waves(c).front();
        EXPECT_EQ(s.waveNameMarkers, markers) << c;
    }
    EXPECT_EQ(readBack(waves(0).front(), 10), (std::vector<long>{100, 101, 102, 103, 104}));
    EXPECT_EQ(readBack(waves(1).front(), 10), (std::vector<long>{-100, -101, -102, -103, -104}));
    EXPECT_EQ(waves(0).front().getSeqCommon()->getFirstRecordTime().span, 1000 * 8000 + 1);
}

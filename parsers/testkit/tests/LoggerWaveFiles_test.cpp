// Audio beside kit-written logger files: the recording a wave-name marker of the body names becomes the
// channel's wave-file sequence, and a recording is read as a file of its own when asked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/ParserException.hpp"
#include "core/base/WaveFileParserException.hpp"
#include "core/results/SeqInfoLookup.hpp"
#include "core/types/InstrumentModels.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/SingleFileParser.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/WaveNameMarkers.hpp"
#include "parsers/WaveParser_TrelWaveSeqConvFunc.hpp"
#include "parsers/WaveSequences.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "parsers/tests/CompanionFixtures.hpp"
#include "parsers/tests/WaveReadBack.hpp"

using namespace companion_test;
using namespace vm::testkit;

namespace {

constexpr std::uint32_t loggerRecords = 10;
constexpr std::uint32_t recordBytes = 2;  // one profile, one logger value

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// An H51 logger file of one profile whose body carries, after its second record (at 2001 ms), a
// wave-name marker naming `part`.
std::vector<std::uint8_t> loggerWithWaveMarker(const char (&part)[6]) {
    H51FileOptions o;
    o.profiles = 1;
    o.summaryEvery = 0;
    o.loggerRecords = loggerRecords;
    std::vector<std::uint8_t> file = h51LoggerFile(o);
    const std::size_t bodyBytes = static_cast<std::size_t>(loggerRecords) * recordBytes;
    const std::size_t bodyStart = file.size() - 2 - bodyBytes;
    // The logger record ends with the body length and twice the record count.
    const std::size_t lengthAt = bodyStart - 12;
    if (u32At(file, lengthAt) != bodyBytes)
        throw std::logic_error("unexpected logger record layout");
    const std::uint8_t marker[12] = {0x06,
                                     0xC2,
                                     std::uint8_t(part[0]),
                                     std::uint8_t(part[1]),
                                     std::uint8_t(part[2]),
                                     std::uint8_t(part[3]),
                                     std::uint8_t(part[4]),
                                     0,
                                     0,
                                     0,
                                     0,
                                     0};
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(bodyStart + std::size_t{2} * recordBytes), marker,
                marker + 12);
    const std::uint32_t longer = static_cast<std::uint32_t>(bodyBytes + sizeof marker);
    std::memcpy(file.data() + lengthAt, &longer, 4);
    return file;
}

void parse(const std::filesystem::path& path, SingleFile& file) {
    registerModelParsers();
    InstrumentFileStream in(path);
    UnitFileParser parser(file, nullptr);
    parser.parse(in, path.wstring(), 0, nullptr);
}

// `start` moved by `ms`, as the wave files' instrument chunk writes it.
vm::platform::SYSTEMTIME after(const DateTime& start, std::int64_t ms) {
    vm::platform::SYSTEMTIME st;
    vm::platform::variantTimeToSystemTime(start.GetDays() + static_cast<double>(ms) / DateTime::MsPerDay, st);
    return st;
}

// The wave sequence the descriptor look-up finds.
struct FindWave {
    WaveSequence* found = nullptr;
    void operator()(WaveSequence& s, int&) { found = &s; }
};

// The raw sample values a wave sequence reads back.
std::vector<long> samplesOf(WaveSequence& s) {
    const ChannelInfo& channel = *s.getInfo()->channelInfo;
    const auto quantity = channel.isAcoustic() ? WaveParser_TrelWaveSeqConvFunc::sound
                                               : WaveParser_TrelWaveSeqConvFunc::acceleration;
    const double fullScale =
        std::pow(10.0, WaveParser_TrelWaveSeqConvFunc::fullScaleLevel(channel.waveInfo, quantity) / 20);
    return wave_test::readBackSamples(s, fullScale);
}

}  // namespace

TEST(LoggerWaveFiles, RecordingNamedInTheBodyBecomesTheChannelsWaveFileSequence) {
    Folder folder;
    const std::filesystem::path logger = folder / "L0001.trl";
    writeFile(logger, loggerWithWaveMarker("W0001"));
    // The measurement's instrument and start, as the parser reads them.
    SingleFile plain;
    parse(logger, plain);
    const UnitInfo unit = plain.settInfo.unitInfo;
    const DateTime start = plain.settInfo.measureInfo.measureDateTime;
    ASSERT_TRUE(start.IsValid());
    const std::vector<std::int32_t> samples{120, -340, 560, -780, 900};

    struct Case {
        const char* what;
        const char* file;  // null: no recording
        std::int32_t unitNumber;
        bool attached;
    } cases[] = {
        {"named part, name in another case", "w0001.WAV", unit.unitNumber, true},
        {"named part not there", nullptr, unit.unitNumber, false},
        {"named part of another instrument", "W0001.wav", unit.unitNumber + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"w0001.WAV", "W0001.wav"})
            std::filesystem::remove(folder / name);
        if (c.file != nullptr)
            writeFile(folder / c.file, waveImage(1, 8000, 16, samples,
                                                 Instrument{unit.unitType, unit.unitSubType, c.unitNumber,
                                                            after(start, 2000)}));
        SingleFile file;
        parse(logger, file);
        Results& results = file.results;
        ASSERT_FALSE(results.channelResults.empty());
        ChannelResults& channel = results.channelResults.front();

        // The body's marker, timed by the recording when it is there, by the logger when not.
        ASSERT_EQ(results.waveNameMarkersManager.size(), 1u);
        const FileNameMarker& part = results.waveNameMarkersManager.front();
        EXPECT_EQ(part.fileName, L"W0001");
        EXPECT_EQ(part.startTime, 2001);
        EXPECT_EQ(part.missingWave, !c.attached);
        EXPECT_EQ(part.duration, c.attached ? 1 : 1000);  // 5 samples at 8 kHz, or one logger step

        EXPECT_TRUE(channel.waveEnvelopeSequences.empty());
        EXPECT_TRUE(channel.eventsWaveSequences.empty());
        EXPECT_EQ(results.resultsMask.test(wave_sequences::wavePresentBit), c.attached);
        EXPECT_EQ(channel.resultsMask.test(wave_sequences::wavePresentBit), c.attached);
        ASSERT_EQ(channel.wavesWaveSequences.size(), c.attached ? 1u : 0u);
        if (!c.attached)
            continue;
        WavesWaveSequence& waves = channel.wavesWaveSequences.front();
        EXPECT_TRUE(waves.getInfo()->resultType.isSimpleType(wave_sequences::wavesKind));
        EXPECT_EQ(waves.waveNameMarkers, results.waveNameMarkersManager);
        FindWave find;
        int unused = 0;
        EXPECT_TRUE(applyToSequence(results, *waves.getInfo(), find, unused));
        EXPECT_EQ(find.found, static_cast<WaveSequence*>(&waves));
        EXPECT_EQ(samplesOf(waves), (std::vector<long>(samples.begin(), samples.end())));
        // The part's first sample at 2001 ms, on an axis of 1000 units per sample (8000 per ms).
        EXPECT_EQ(waves.getSeqCommon()->getFirstRecordTime().span, 2000 * 8000 + 1);
        EXPECT_EQ(file.settInfo.measureInfo.waveFormat.nSamplesPerSec, 8000u);
    }
}

TEST(LoggerWaveFiles, SingleFileParserReadsARecordingWhenAskedToTryAudio) {
    Folder folder;
    const std::filesystem::path wave = folder / "R0001.wav";
    writeFile(wave, waveImage(2, 8000, 16, {1, 2, 3, 4}, std::nullopt));
    const std::filesystem::path broken = folder / "R0002.wav";
    writeFile(broken, waveImage(2, 8000, 16, {1, 2}, std::nullopt, 1, false));  // no data chunk

    SingleFile file;
    SingleFileParser parser(&file, nullptr);
    parser.parse(wave.wstring(), SingleFileParser::tryAudio);
    EXPECT_EQ(file.headerInfo.fileType.type, FileInfo::FileType::Wave);
    EXPECT_EQ(file.settInfo.measureInfo.waveFormat.nChannels, 2);
    EXPECT_EQ(file.results.channelResults.size(), 2u);
    EXPECT_EQ(parser.headerEndPosition, 0);

    // Not asked: a recording has no extra-data block, so it is no stored instrument file.
    try {
        parser.parse(wave.wstring(), 0);
        ADD_FAILURE() << "a recording read as an instrument file";
    } catch (const ParserException& e) {
        EXPECT_EQ(e.code(), 2);
    }
    // A recording that fails to read says why, rather than being taken for an instrument file.
    EXPECT_THROW(parser.parse(broken.wstring(), SingleFileParser::tryAudio), WaveFileParserException);
}

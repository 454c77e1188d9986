#include "parsers/CompanionWaveFile.hpp"

#include <algorithm>
#include <iterator>

#include "core/base/PathText.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/WaveFileParser.hpp"
#include "parsers/WaveParser_TrelWaveSeqConvFunc.hpp"
#include "parsers/WaveSequences.hpp"

namespace {

constexpr std::uint32_t waveFeature = 0x800;

// The recording's samples laid from the part's start, the axis as long as the measurement.
SeqCommon partAxis(const SeqCommon& source, const FileNameMarker& part, const SeqCommon& dataAxis,
                   std::int64_t hz) {
    SeqCommon axis;
    axis.setScalingFactor(hz);
    const std::int64_t start = wave_axis::unitOf(std::max<std::int64_t>(1, part.time), hz);
    const DateTimeSpan step(wave_axis::unitsPerSample);
    if (start > 1)
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), step, 0, 0, 0, DateTimeSpan(start - 1)));
    std::int64_t at = start;
    for (const SeqPeriod& p : source.getPeriods()) {
        if (p.recsCount < 1)
            continue;
        axis.addPeriod(
            SeqPeriod(DateTimeSpan(at), step, axis.getRecsCount(), p.recsCount, p.startOfs, DateTimeSpan()));
        at += p.recsCount * wave_axis::unitsPerSample;
    }
    axis.setDuration(dataAxis.getDuration(), true);  // only ever lengthens: the recording may outlast it
    return axis;
}

}  // namespace

void attachWaveFile(const FileNameMarkers& waveNameMarkers, Results& results, SettingsInfo& settings,
                    const SeqCommon& dataAxis, const std::wstring& fileName,
                    const InstrumentFileReader& reader) {
    const FileNameMarker* part = firstPresentWave(waveNameMarkers);
    if (part == nullptr)
        return;
    const bool instrumentAudio = companion::isG45SubType7(settings.unitInfo);
    const auto path = waveFileOf(part->name, fileName, instrumentAudio);
    if (!path)
        return;
    SingleFile source;
    if (!companion::readAudioFile(*path, instrumentAudio, source, reader))
        return;
    const vm::platform::WaveFormatExtensible& format = source.settInfo.measureInfo.waveFormat;
    const std::int64_t hz = format.nSamplesPerSec;
    const SeqCommon* sourceAxis = companion::waveAxisOf(source);
    if (hz < 1 || format.nBlockAlign == 0 || sourceAxis == nullptr)
        return;

    settings.measureInfo.waveFormat = format;
    EventInfo& wave = settings.deviceInfo.waveInfo;
    wave.samplingRate =
        Frequency10::fromRaw(static_cast<std::int32_t>(std::min<std::int64_t>(hz * 10, INT32_MAX)));
    wave.bitsPerSample = format.wBitsPerSample;
    wave.channelsMask =
        static_cast<std::int32_t>((std::uint64_t{1} << std::min<int>(format.nChannels, 31)) - 1);
    settings.deviceInfo.featuresMask |= waveFeature;

    const SeqCommon axis = partAxis(*sourceAxis, *part, dataAxis, hz);
    const std::wstring recording = PathToText(*path);
    std::int32_t offset = 0;
    auto sourceResult = source.results.channelResults.begin();
    auto sourceChannel = source.settInfo.measureInfo.channelsInfo.begin();
    auto channel = settings.measureInfo.channelsInfo.begin();
    auto result = results.channelResults.begin();
    for (; sourceResult != source.results.channelResults.end() &&
           sourceChannel != source.settInfo.measureInfo.channelsInfo.end() &&
           channel != settings.measureInfo.channelsInfo.end() && result != results.channelResults.end();
         ++sourceResult, ++sourceChannel, ++channel, ++result) {
        if (!sourceResult->resultsMask.test(wave_sequences::wavePresentBit) || channel->profilesInfo.empty())
            continue;
        const WaveSeqInfo info =
            wave_sequences::descriptor(wave_sequences::wavesKind, settings, *channel, true);
        const bool hasWaves =
            std::any_of(result->waveEnvelopeSequences.begin(), result->waveEnvelopeSequences.end(),
                        [](const WaveSequence& s) {
                            return s.getInfo()->resultType.isSimpleType(wave_sequences::wavesKind);
                        });
        if (!hasWaves) {
            channel->waveInfo = sourceChannel->waveInfo;
            const auto quantity = channel->isAcoustic() ? WaveParser_TrelWaveSeqConvFunc::sound
                                                        : WaveParser_TrelWaveSeqConvFunc::acceleration;
            wave_sequences::append(*result, info, axis, recording, format.nBlockAlign,
                                   std::make_shared<WaveParser_TrelWaveSeqConvFunc>(
                                       offset, format, channel->waveInfo, quantity));
        }
        result->resultsMask.set(wave_sequences::wavePresentBit);
        results.resultsMask.set(wave_sequences::wavePresentBit);
        offset += format.wBitsPerSample / 8;
    }
}

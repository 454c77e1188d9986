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

// The recording's samples laid from the part's start, the axis at least as long as the measurement.
SeqCommon partAxis(const SeqCommon& source, const FileNameMarker& part, DateTimeSpan duration,
                   std::int64_t hz) {
    SeqCommon axis;
    axis.setScalingFactor(hz);
    const std::int64_t start = wave_axis::unitOf(std::max<std::int64_t>(1, part.startTime), hz);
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
    axis.setDuration(duration, true);  // only ever lengthens: the recording may outlast it
    return axis;
}

// The recording of the first present part, read; none when there is none or it cannot be read.
struct FirstPart {
    const FileNameMarker* part = nullptr;
    std::filesystem::path path;
    SingleFile source;
};

bool readFirstPart(const FileNameMarkersManager& markers, const std::wstring& fileName, bool instrumentAudio,
                   const InstrumentFileReader& reader, FirstPart& out) {
    out.part = markers.firstPresentPart();
    if (out.part == nullptr)
        return false;
    const auto path = waveFileOf(out.part->fileName, fileName, instrumentAudio);
    if (!path || !companion::readAudioFile(*path, instrumentAudio, out.source, reader))
        return false;
    out.path = *path;
    const vm::platform::WaveFormatExtensible& format = out.source.settInfo.measureInfo.waveFormat;
    return format.nSamplesPerSec > 0 && format.nBlockAlign > 0 &&
           companion::waveAxisOf(out.source) != nullptr;
}

}  // namespace

std::optional<WavePartsLayout::Layout> CompanionWaveLayout::layOut(const FileNameMarkersManager& markers,
                                                                   DateTimeSpan duration,
                                                                   const std::wstring& fileName) const {
    FirstPart first;
    if (!readFirstPart(markers, fileName, instrumentAudio, reader, first))
        return std::nullopt;
    const vm::platform::WaveFormatExtensible& format = first.source.settInfo.measureInfo.waveFormat;
    Layout out;
    out.axis = partAxis(*companion::waveAxisOf(first.source), *first.part, duration, format.nSamplesPerSec);
    out.recording = PathToText(first.path);
    out.frameBytes = format.nBlockAlign;
    return out;
}

void attachWaveFile(const FileNameMarkersManager& waveNameMarkers, Results& results, SettingsInfo& settings,
                    const SeqCommon& dataAxis, const std::wstring& fileName,
                    const InstrumentFileReader& reader) {
    const bool instrumentAudio = companion::isG45SubType7(settings.unitInfo);
    FirstPart first;
    if (!readFirstPart(waveNameMarkers, fileName, instrumentAudio, reader, first))
        return;
    const SingleFile& source = first.source;
    const vm::platform::WaveFormatExtensible& format = source.settInfo.measureInfo.waveFormat;
    const std::int64_t hz = format.nSamplesPerSec;

    settings.measureInfo.waveFormat = format;
    EventInfo& wave = settings.deviceInfo.waveInfo;
    wave.samplingRate =
        Frequency10::fromRaw(static_cast<std::int32_t>(std::min<std::int64_t>(hz * 10, INT32_MAX)));
    wave.bitsPerSample = format.wBitsPerSample;
    wave.channelsMask =
        static_cast<std::int32_t>((std::uint64_t{1} << std::min<int>(format.nChannels, 31)) - 1);
    settings.deviceInfo.featuresMask |= waveFeature;

    // The instrument file's wave settings as they now stand.
    WaveFileParams params;
    params.values = {static_cast<std::uint32_t>(wave.samplingRate.f10),
                     static_cast<std::uint32_t>(wave.bitsPerSample),
                     static_cast<std::uint32_t>(wave.channelsMask), settings.deviceInfo.featuresMask};
    params.value16 = format.nBlockAlign;
    const auto layout = std::make_shared<CompanionWaveLayout>(instrumentAudio, reader);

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
        if (result->wavesWaveSequences.empty()) {
            channel->waveInfo = sourceChannel->waveInfo;
            const auto quantity = channel->isAcoustic() ? WaveParser_TrelWaveSeqConvFunc::sound
                                                        : WaveParser_TrelWaveSeqConvFunc::acceleration;
            WaveConvFuncPtr conv =
                std::make_shared<WaveParser_TrelWaveSeqConvFunc>(offset, format, channel->waveInfo, quantity);
            // A converter reading past the sample frame would read the next frame's samples.
            if (wave_sequences::readsInside(conv, info, format.nBlockAlign))
                result->wavesWaveSequences.emplace_back(info, waveNameMarkers, dataAxis.getDuration(),
                                                        fileName, std::move(conv), layout, params);
        }
        result->resultsMask.set(wave_sequences::wavePresentBit);
        results.resultsMask.set(wave_sequences::wavePresentBit);
        offset += format.wBitsPerSample / 8;
    }
}

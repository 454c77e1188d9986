#include "parsers/EventWaveSequences.hpp"

#include <algorithm>
#include <iterator>

#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/EventInfo.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/WaveFileParser.hpp"
#include "parsers/WaveParser_SimpleWaveSeqConvFunc.hpp"
#include "parsers/WaveParser_TrelWaveSeqConvFunc.hpp"
#include "parsers/WaveSequences.hpp"

namespace {

constexpr std::uint32_t eventWaveFeatures = 0x1800;
constexpr std::uint32_t signalSourceFeature = 0x2;
constexpr std::int32_t defaultFilterCode = 0x4004;

// The weighting the channel's event audio was recorded with.
FilterType eventFilter(const ChannelInfo& ci, const EventInfo& info) {
    FilterType f(0, ci.mode == ChannelInfo::vibrationMode, defaultFilterCode);
    const auto profiles = static_cast<int>(ci.profilesInfo.size());
    if (profiles > 0)
        f = ci.getProfile(0)->filter;
    if (info.trigInfo.triggerFilter)
        f = *info.trigInfo.triggerFilter;
    else if ((info.features & signalSourceFeature) != 0 && info.signalSource == 2 && profiles > 1)
        f = ci.getProfile(1)->filter;
    else if ((info.features & signalSourceFeature) != 0 && info.signalSource == 3 && profiles > 2)
        f = ci.getProfile(2)->filter;
    return f;
}

}  // namespace

SeqCommon eventsWaveAxis(const EventsManager& events, const EventInfo& eventInfo) {
    SeqCommon axis;
    const std::int64_t hz = wave_axis::wholeHertz(eventInfo.samplingRate.f10);
    if (hz == 0 || eventInfo.getFrameSize() < 1)
        return axis;
    axis.setScalingFactor(hz);
    const DateTimeSpan step(wave_axis::unitsPerSample);
    std::int64_t end = 1;  // first unit after the axis so far
    for (const EventData& e : events) {
        std::int64_t at = std::max(end, wave_axis::unitOf(e.getStartTime().GetTotalMilliseconds(), hz));
        for (const EventData::EventFrame& f : e.getFrames()) {
            if (f.nofSamples < 1)
                continue;
            if (at > end)  // a pause up to the event: lengthens the last break, or leads the axis
                axis.addPeriod(
                    SeqPeriod(DateTimeSpan(end), step, axis.getRecsCount(), 0, 0, DateTimeSpan(at - end)));
            axis.addPeriod(
                SeqPeriod(DateTimeSpan(at), step, axis.getRecsCount(), f.nofSamples, f.ofs, DateTimeSpan()));
            at += f.nofSamples * wave_axis::unitsPerSample;
            end = at;
        }
    }
    return axis;
}

void createEventWaveSequences(const EventInfo& eventInfo, const EventsManager& events, Results& results,
                              SettingsInfo& settings, const SeqCommon& dataAxis,
                              const std::wstring& fileName) {
    (void)dataAxis;  // the events time their own samples
    if (events.isEmpty())
        return;
    DeviceInfo& device = settings.deviceInfo;
    device.waveInfo = eventInfo;
    device.featuresMask |= eventWaveFeatures;
    vm::platform::WaveFormatExtensible& format = settings.measureInfo.waveFormat;
    eventInfo.getWaveFormat(format);

    const SeqCommon axis = eventsWaveAxis(events, eventInfo);
    const auto frameBytes = static_cast<std::uint32_t>(std::max(0, eventInfo.getFrameSize()));
    const std::int64_t mask = eventInfo.channelsMask;
    std::int32_t offset = 0;
    auto ci = settings.measureInfo.channelsInfo.begin();
    auto cr = results.channelResults.begin();
    for (int i = 0; i < 32 && (std::int64_t{1} << i) <= mask &&
                    ci != settings.measureInfo.channelsInfo.end() && cr != results.channelResults.end();
         ++i, ++ci, ++cr) {
        // A channel outside the mask recorded nothing: it has no samples in the frame, so it takes no
        // place in it either.
        if (((mask >> i) & 1) == 0)
            continue;
        try {
            const bool scaled = ci->hasFeature(ChannelInfo::waveRangeDbBit);
            const WaveSeqInfo info =
                wave_sequences::descriptor(wave_sequences::eventsKind, settings, *ci, scaled);
            WaveConvFuncPtr conv;
            if (scaled) {
                ci->waveInfo.refLev = device.refLev;
                ci->waveInfo.range = ci->waveRangeDb;
                ci->waveInfo.filter = eventFilter(*ci, eventInfo);
                ci->waveInfo.vibFilter = ci->waveInfo.filter->vibQuantity();
                const auto quantity = ci->isAcoustic() ? WaveParser_TrelWaveSeqConvFunc::sound
                                                       : WaveParser_TrelWaveSeqConvFunc::acceleration;
                conv =
                    std::make_shared<WaveParser_TrelWaveSeqConvFunc>(offset, format, ci->waveInfo, quantity);
            } else {
                conv = std::make_shared<WaveParser_SimpleWaveSeqConvFunc>(offset, format);
            }
            wave_sequences::appendEvents(*cr, info, axis, fileName, frameBytes, std::move(conv));
        } catch (const std::exception&) {
            // This channel goes without its event audio; the others still get theirs.
        }
        cr->resultsMask.set(wave_sequences::wavePresentBit);
        results.resultsMask.set(wave_sequences::wavePresentBit);
        offset += format.wBitsPerSample / 8;
    }
}

#include "parsers/WaveSequences.hpp"

#include <algorithm>

#include "core/results/ChannelResults.hpp"
#include "core/types/SettingsInfo.hpp"

namespace wave_sequences {

namespace {

// The seqType of descriptors that the look-up routes to a channel's own lists.
constexpr std::int32_t channelListsSeqType = 1;

}  // namespace

WaveSeqInfo descriptor(std::int32_t kind, const SettingsInfo& settings, const ChannelInfo& channel,
                       bool scaled) {
    WaveSeqInfo info(
        SeqInfo(channelListsSeqType, ComplexResultType(kind, 0), &settings, &channel, nullptr, false));
    info.waveParam = scaled ? 1 : 0;
    return info;
}

bool sameDescriptor(const WaveSeqInfo& a, const WaveSeqInfo& b) {
    return static_cast<const SeqInfo&>(a) == static_cast<const SeqInfo&>(b) && a.waveParam == b.waveParam;
}

bool readsInside(const WaveConvFuncPtr& conv, const WaveSeqInfo& info, std::uint32_t frameBytes) {
    return conv && frameBytes > 0 && conv->readEnd(info) <= std::int64_t{frameBytes};
}

bool appendEvents(ChannelResults& channel, const WaveSeqInfo& info, const SeqCommon& axis,
                  const std::wstring& path, std::uint32_t frameBytes, WaveConvFuncPtr conv) {
    const bool present =
        std::any_of(channel.eventsWaveSequences.begin(), channel.eventsWaveSequences.end(),
                    [&](const EventsWaveSequence& s) { return sameDescriptor(*s.getInfo(), info); });
    if (present || !readsInside(conv, info, frameBytes))
        return false;
    auto access = std::make_shared<SequenceDataAccess>(frameBytes);
    // A recording that does not open leaves the access closed: its reads fail, nothing else does.
    access->open(path, frameBytes);
    channel.eventsWaveSequences.emplace_back(std::make_shared<SeqCommon>(axis), std::move(access), info,
                                             std::move(conv));
    return true;
}

}  // namespace wave_sequences

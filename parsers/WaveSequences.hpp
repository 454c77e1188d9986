#pragma once
// Audio of a logger measurement as envelope sequences of its channels: the samples of its events
// (kind 193, read from the event frames of the logger file, in the channel's eventsWaveSequences)
// and of its companion recording (kind 68, read from the wave file beside it, in the channel's
// wavesWaveSequences). Both read their samples from the file on demand, one sample frame per
// record, on an axis scaled by the sampling rate (see wave_axis in WaveFileParser.hpp).

#include <cstdint>
#include <memory>
#include <string>

#include "core/engine/Sequence.hpp"
#include "core/types/WaveEnvelopeResult.hpp"
#include "core/types/WaveSeqInfo.hpp"

class ChannelInfo;
class ChannelResults;
class SettingsInfo;

using WaveSequence = Sequence<WaveEnvelopeResult, WaveSeqInfo>;
using WaveConvFuncPtr = std::shared_ptr<SeqRawDataConvertFunc<WaveEnvelopeResult, WaveSeqInfo>>;

namespace wave_sequences {

constexpr std::int32_t wavesKind = 68;    // companion recording
constexpr std::int32_t eventsKind = 193;  // event recordings
constexpr std::size_t wavePresentBit = 404;

// The channel-level descriptor of a channel's audio; `scaled`: the samples are scaled by the channel's
// wave range (kept in `waveParam`).
WaveSeqInfo descriptor(std::int32_t kind, const SettingsInfo& settings, const ChannelInfo& channel,
                       bool scaled);

// Whether the descriptors name the same sequence (scaled mark included).
bool sameDescriptor(const WaveSeqInfo& a, const WaveSeqInfo& b);

// Whether a converter reads inside one record of `frameBytes`.
bool readsInside(const WaveConvFuncPtr& conv, const WaveSeqInfo& info, std::uint32_t frameBytes);

// Appends to the channel's event audio a sequence that reads records of `frameBytes` from `path` on
// `axis`, unless one of an equal descriptor is there. False, with nothing appended, when one is there
// or the converter would read outside a record.
bool appendEvents(ChannelResults& channel, const WaveSeqInfo& info, const SeqCommon& axis,
                  const std::wstring& path, std::uint32_t frameBytes, WaveConvFuncPtr conv);

}  // namespace wave_sequences

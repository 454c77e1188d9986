#pragma once
// Audio of a logger measurement as envelope sequences of its channels: the samples of its events
// (kind 193, read from the event frames of the logger file) and of its companion recording (kind 68,
// read from the wave file beside it). Both kinds live in the channel's list of wave sequences and
// read their samples from the file on demand, one sample frame per record, on an axis scaled by the
// sampling rate (see wave_axis in WaveFileParser.hpp).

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

namespace wave_sequences {

constexpr std::int32_t wavesKind = 68;    // companion recording
constexpr std::int32_t eventsKind = 193;  // event recordings
constexpr std::size_t wavePresentBit = 404;

// The channel-level descriptor of a channel's audio; `scaled`: the samples are scaled by the channel's
// wave range (kept in `waveParam`).
WaveSeqInfo descriptor(std::int32_t kind, const SettingsInfo& settings, const ChannelInfo& channel,
                       bool scaled);

// Whether the channel holds a wave sequence of an equal descriptor (scaled mark included).
bool has(const ChannelResults& channel, const WaveSeqInfo& info);

// Appends a sequence that reads records of `frameBytes` from `path` on `axis`. The converter must read
// inside one record: false, with nothing appended, when it would not.
bool append(ChannelResults& channel, const WaveSeqInfo& info, const SeqCommon& axis, const std::wstring& path,
            std::uint32_t frameBytes,
            std::shared_ptr<SeqRawDataConvertFunc<WaveEnvelopeResult, WaveSeqInfo>> conv);

}  // namespace wave_sequences

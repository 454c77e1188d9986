#include "parsers/WaveSequences.hpp"

#include "core/results/ChannelResults.hpp"
#include "core/types/SettingsInfo.hpp"

namespace wave_sequences {

namespace {

constexpr int recordsPerRead = 100;

}  // namespace

WaveSeqInfo descriptor(std::int32_t kind, const SettingsInfo& settings, const ChannelInfo& channel,
                       bool scaled) {
    WaveSeqInfo info(
        SeqInfo(SeqInfo::channelLevel, ComplexResultType(kind, 0), &settings, &channel, nullptr, false));
    info.waveParam = scaled ? 1 : 0;
    return info;
}

bool has(const ChannelResults& channel, const WaveSeqInfo& info) {
    for (const WaveSequence& s : channel.waveEnvelopeSequences) {
        const WaveSeqInfo& own = *s.getInfo();
        if (static_cast<const SeqInfo&>(own) == info && own.waveParam == info.waveParam)
            return true;
    }
    return false;
}

bool append(ChannelResults& channel, const WaveSeqInfo& info, const SeqCommon& axis, const std::wstring& path,
            std::uint32_t frameBytes,
            std::shared_ptr<SeqRawDataConvertFunc<WaveEnvelopeResult, WaveSeqInfo>> conv) {
    if (!conv || frameBytes == 0 || conv->readEnd(info) > std::int64_t{frameBytes})
        return false;
    auto access = std::make_unique<SequenceDataAccess>(frameBytes);
    // A recording that does not open leaves the access closed: its reads fail, nothing else does.
    access->open(path, frameBytes);
    WaveSequence& s =
        channel.waveEnvelopeSequences.emplace_back(access.release(), axis, info, std::move(conv));
    s.setReadBlockCount(recordsPerRead);
    return true;
}

}  // namespace wave_sequences

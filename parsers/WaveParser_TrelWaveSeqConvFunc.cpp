#include "parsers/WaveParser_TrelWaveSeqConvFunc.hpp"

#include <cmath>

double WaveParser_TrelWaveSeqConvFunc::fullScaleLevel(const WaveInfo& waveInfo, std::uint8_t quantity) {
    const ReferenceLevels& ref = waveInfo.refLev;
    Db100 offset = ref.sound;
    switch (quantity) {
        case acceleration:
            offset = ref.acc;
            break;
        case velocity:
            offset = ref.vel;
            break;
        case displacement:
            offset = ref.dil;
            break;
        default:
            break;
    }
    return waveInfo.range.toDouble() + offset.toDouble();
}

WaveParser_TrelWaveSeqConvFunc::WaveParser_TrelWaveSeqConvFunc(
    std::int32_t offset, const vm::platform::WaveFormatExtensible& format, const WaveInfo& waveInfo,
    std::uint8_t quantity)
    : SeqRawDataConvertFunc(offset) {
    double divisor = 1.0;
    wave_sample::choose(format.wFormatTag, format.wBitsPerSample, sampleReader, divisor);
    scale = std::pow(10.0, fullScaleLevel(waveInfo, quantity) / 20.0) / divisor;
}

void WaveParser_TrelWaveSeqConvFunc::convert(const char* raw, const WaveSeqInfo&, WaveEnvelopeResult& result,
                                             bool& status, const DateTimeSpan&, const DateTimeSpan&) const {
    status = false;
    result = WaveEnvelopeResult(sampleReader(raw + ofsInRec) * scale);
}

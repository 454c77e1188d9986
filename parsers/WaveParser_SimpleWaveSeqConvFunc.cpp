#include "parsers/WaveParser_SimpleWaveSeqConvFunc.hpp"

WaveParser_SimpleWaveSeqConvFunc::WaveParser_SimpleWaveSeqConvFunc(
    std::int32_t offset, const vm::platform::WaveFormatExtensible& format)
    : SeqRawDataConvertFunc(offset) {
    double divisor = 1.0;
    wave_sample::choose(format.wFormatTag, format.wBitsPerSample, sampleReader, divisor);
    scale = 1.0 / divisor;
}

void WaveParser_SimpleWaveSeqConvFunc::convert(const char* raw, const WaveSeqInfo&,
                                               WaveEnvelopeResult& result, bool& status, const DateTimeSpan&,
                                               const DateTimeSpan&) const {
    status = false;
    result = WaveEnvelopeResult(sampleReader(raw + ofsInRec) * scale);
}

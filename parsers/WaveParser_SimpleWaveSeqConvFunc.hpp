#pragma once
// Audio envelope of a plain recording: one sample at the offset, scaled so that full scale is 1.

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/WaveEnvelopeResult.hpp"
#include "core/types/WaveFormatExtensible.hpp"
#include "core/types/WaveSeqInfo.hpp"
#include "parsers/WaveSampleReader.hpp"

class WaveParser_SimpleWaveSeqConvFunc : public SeqRawDataConvertFunc<WaveEnvelopeResult, WaveSeqInfo> {
public:
    WaveParser_SimpleWaveSeqConvFunc(std::int32_t offset, const vm::platform::WaveFormatExtensible& format);

    void prepareResult(const WaveSeqInfo&, WaveEnvelopeResult&) override {}
    void convert(const char* raw, const WaveSeqInfo& info, WaveEnvelopeResult& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const WaveSeqInfo&) const override {
        return std::int64_t{ofsInRec} + wave_sample::bytesOf(sampleReader);
    }

    wave_sample::Reader sampleReader = wave_sample::read24;
    double scale = 1.0;
};

#pragma once
// Sound-intensity records are FFT records: everything goes to an FFT converter at the same offset.

#include "core/storage/SeqBinFile_FFTSeqConvFunc.hpp"
#include "core/types/SoundIntensitySeqInfo.hpp"

class SeqBinFile_SoundIntensitySeqConvFunc : public SeqRawDataConvertFunc<FFTResults, SoundIntensitySeqInfo> {
public:
    explicit SeqBinFile_SoundIntensitySeqConvFunc(std::int32_t ofsInRec)
        : SeqRawDataConvertFunc(ofsInRec), fft(ofsInRec) {}

    void prepareResult(const SoundIntensitySeqInfo& info, FFTResults& result) override {
        fft.prepareResult(info, result);
    }
    void convert(const char* raw, const SoundIntensitySeqInfo& info, FFTResults& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override {
        fft.convert(raw, info, result, status, time, step);
    }
    std::int64_t readEnd(const SoundIntensitySeqInfo& info) const override { return fft.readEnd(info); }

private:
    SeqBinFile_FFTSeqConvFunc fft;
};

#pragma once
// Reads an FFT spectrum: the overload word, then one word per line and total of the descriptor's
// layout.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/FFTSeqInfo.hpp"

class SeqBinFile_FFTSeqConvFunc : public SeqRawDataConvertFunc<FFTResults, FFTSeqInfo> {
public:
    explicit SeqBinFile_FFTSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const FFTSeqInfo& info, FFTResults& result) override {
        result = FFTResults(info);
        result.spectInfo = info.spectInfo;
        result.fftFreqInfo = info.fftFreqInfo;
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const FFTSeqInfo& info, FFTResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        const char* p = raw + ofsInRec;
        status = (seq_bin::load32(p) & 1u) != 0;
        result.overload = status;
        result.fft.resize(
            seq_bin::countOf(std::int64_t{info.fftFreqInfo.nofLines} + info.fftFreqInfo.nofTotals));
        p += 4;
        seq_bin::loadLevels(p, result.fft.data(), result.fft.size());
    }
    std::int64_t readEnd(const FFTSeqInfo& info) const override {
        if (info.fftFreqInfo.nofLines < 0 || info.fftFreqInfo.nofTotals < 0)
            return -1;
        return seq_bin::readExtent(ofsInRec, 4, 4,
                                   std::int64_t{info.fftFreqInfo.nofLines} + info.fftFreqInfo.nofTotals);
    }
};

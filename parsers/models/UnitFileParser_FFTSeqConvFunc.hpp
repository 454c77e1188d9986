#pragma once
// An FFT spectrum of a logger record: one signed word in tenths of a dB per line and total of the
// descriptor's layout from the offset on, and the overload flag in bit 0 of a word of its own.

#include <cstdint>

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/FFTSeqInfo.hpp"

class UnitFileParser_FFTSeqConvFunc : public SeqRawDataConvertFunc<FFTResults, FFTSeqInfo> {
public:
    UnitFileParser_FFTSeqConvFunc(std::int32_t offset, std::int32_t flagOffset)
        : SeqRawDataConvertFunc(offset), flagOffset(flagOffset) {}

    void prepareResult(const FFTSeqInfo& info, FFTResults& result) override;
    void convert(const char* raw, const FFTSeqInfo& info, FFTResults& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readBegin(const FFTSeqInfo& info) const override;
    std::int64_t readEnd(const FFTSeqInfo& info) const override;

    std::int32_t flagOffset;
};

#pragma once
// An octave spectrum of a logger record: one signed word per band and total of the descriptor's layout
// from the offset on, in hundredths or in tenths of a dB, and the overload flag in bit 0 of a word of
// its own (a negative flag offset: the record has none).

#include <cstdint>

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/OctaveSeqInfo.hpp"

class UnitFileParser_OctaveSeqConvFunc : public SeqRawDataConvertFunc<OctaveResults, OctaveSeqInfo> {
public:
    // A non-zero `valuesInHundredths` takes the band words as they stand, else as tenths.
    UnitFileParser_OctaveSeqConvFunc(std::int32_t offset, std::int32_t flagOffset,
                                     std::uint8_t valuesInHundredths)
        : SeqRawDataConvertFunc(offset),
          flagOffset(flagOffset),
          multiplier(valuesInHundredths != 0 ? 1 : 10) {}

    void prepareResult(const OctaveSeqInfo& info, OctaveResults& result) override;
    void convert(const char* raw, const OctaveSeqInfo& info, OctaveResults& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readBegin(const OctaveSeqInfo& info) const override;
    std::int64_t readEnd(const OctaveSeqInfo& info) const override;

    std::int32_t flagOffset;
    std::int32_t multiplier;
};

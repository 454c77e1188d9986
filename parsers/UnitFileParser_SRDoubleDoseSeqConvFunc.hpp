#pragma once
// Dose percentage of a sound-recorder logger record. The record holds the level (unsigned word in
// hundredths of a dB), an elapsed time b (signed 32-bit) and optionally an overload word; the dose is
// d = 10^((L - criterion) / q) * 100 with q the exchange factor (10 for an exchange rate of 3 dB, else
// rate / log10(2)), then scaled by `kind`:
//   0x2000    d / 28800
//   0x4000    d / b
//   0x800000  d / b * T / 28800, T the exposure time of the dose settings in seconds
// and 0 for any other kind. An undefined level word, or b = 0 for the kinds that divide by it, gives
// NaN (no value) rather than an infinite dose.

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class UnitFileParser_SRDoubleDoseSeqConvFunc : public SeqRawDataConvertFunc<double, SeqInfo> {
public:
    static constexpr std::uint32_t kindPerShift = 0x2000;
    static constexpr std::uint32_t kindPerTime = 0x4000;
    static constexpr std::uint32_t kindProjected = 0x800000;

    // flagOffset -1: the record has no overload word.
    UnitFileParser_SRDoubleDoseSeqConvFunc(std::int32_t offset, std::int32_t timeOffset,
                                           std::int32_t flagOffset, std::uint32_t kind, Db100 criterionLevel,
                                           int exchangeRate);

    void prepareResult(const SeqInfo&, double&) override {}
    void convert(const char* raw, const SeqInfo& info, double& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SeqInfo&) const override;

    std::int32_t timeOffset;
    std::int32_t flagOffset;
    std::uint32_t kind;
    double criterionLevel;
    double exchangeFactor;
};

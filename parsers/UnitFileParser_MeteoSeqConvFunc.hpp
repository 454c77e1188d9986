#pragma once
// Meteo values of a logger record packed by the descriptor's mask: from the offset on, each value
// whose bit is set, in bit order (temperature, pressure, humidity, mean wind speed, wind direction,
// peak wind speed as signed words, the wind-direction puff count as a signed 32-bit value, rain as a
// signed word). Values stay in the instrument's units. A word holding the undefined word clears the
// value's bit in the output, so the record shows no value there.

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"

class UnitFileParser_MeteoSeqConvFunc : public SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo> {
public:
    explicit UnitFileParser_MeteoSeqConvFunc(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void prepareResult(const MeteoSeqInfo& info, MeteoResults& result) override { initResult(info, result); }
    void convert(const char* raw, const MeteoSeqInfo& info, MeteoResults& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const MeteoSeqInfo& info) const override;

    // The record every meteo converter starts from: built from the descriptor, marked as a simple
    // result, with the descriptor's mask.
    static void initResult(const MeteoSeqInfo& info, MeteoResults& result);

    // Where a precipitation record (rain or hail) lands in the result: intensity word in tenths, the
    // accumulated amount as a signed 32-bit value, duration word in seconds; an undefined word clears
    // its value's bit.
    struct PrecipitationFields {
        Int100 MeteoResults::*intensity;
        Int100 MeteoResults::*amount;
        DateTimeSpan MeteoResults::*duration;
        std::uint32_t intensityBit;
        std::uint32_t durationBit;
    };
    static void readPrecipitation(const char* p, const MeteoSeqInfo& info, MeteoResults& result,
                                  const PrecipitationFields& fields);
};

#pragma once
// Meteo values of a logger record in the fixed layout: eight signed words from the offset, in the
// order n1s, temperature, pressure, humidity, wind-direction puffs, mean wind speed, wind direction,
// peak wind speed. The output's mask is the descriptor's; an undefined word clears its value's bit.

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"

class UnitFileParser_MeteoSeqConvFuncEx : public SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo> {
public:
    explicit UnitFileParser_MeteoSeqConvFuncEx(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void prepareResult(const MeteoSeqInfo& info, MeteoResults& result) override;
    void convert(const char* raw, const MeteoSeqInfo& info, MeteoResults& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const MeteoSeqInfo&) const override { return std::int64_t{ofsInRec} + 16; }
};

#pragma once
// A rain record: intensity as a signed word in tenths (stored in hundredths), the accumulated amount as
// a signed 32-bit value and the duration as a signed word of seconds. The output's mask is the
// descriptor's; an undefined intensity or duration word clears that value's bit.

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"

class UnitFileParser_MeteoSeqConvFuncRain : public SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo> {
public:
    explicit UnitFileParser_MeteoSeqConvFuncRain(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void prepareResult(const MeteoSeqInfo& info, MeteoResults& result) override;
    void convert(const char* raw, const MeteoSeqInfo& info, MeteoResults& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const MeteoSeqInfo&) const override { return std::int64_t{ofsInRec} + 8; }
};

#pragma once
// Kurtosis of a logger record: an unsigned word in thousandths of a decade, the value being
// 10^(word / 1000).

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class UnitFileParser_KurtosisSeqConvFunc : public SeqRawDataConvertFunc<double, SeqInfo> {
public:
    explicit UnitFileParser_KurtosisSeqConvFunc(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void prepareResult(const SeqInfo& info, double& result) override;
    // The undefined word gives NaN, the engine's "no value" for plain numbers.
    void convert(const char* raw, const SeqInfo& info, double& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 2; }
};

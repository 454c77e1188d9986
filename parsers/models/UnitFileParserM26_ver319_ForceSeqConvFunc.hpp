#pragma once
// A force value of an M26 logger record: the unsigned word at the offset is the value's stored integer
// (hundredths). The instrument gives no overload flag for it.

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/ForceSeqInfo.hpp"

class UnitFileParserM26_ver319_ForceSeqConvFunc : public SeqRawDataConvertFunc<Int100, ForceSeqInfo> {
public:
    explicit UnitFileParserM26_ver319_ForceSeqConvFunc(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void convert(const char* raw, const ForceSeqInfo& info, Int100& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const ForceSeqInfo&) const override { return std::int64_t{ofsInRec} + 2; }
};

#pragma once
// A vector level of a logger record: coded as a logger level word, but the instrument never writes the
// undefined word here, so every record holds a value.

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class UnitFileParser_VectorSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    explicit UnitFileParser_VectorSeqConvFunc(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 2; }
};

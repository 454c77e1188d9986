#pragma once
// One level of a stored summary-result record: the signed word at the offset times the scale (10
// for levels stored in tenths of a dB, 1 for hundredths). Overloaded when the unsigned 32-bit value
// at the overload offset is not 0; a negative overload offset, or one past the stored record, gives
// no overload (a one-profile main-results copy holds no overload time).

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class UnitFileParser_SRLoggerSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    // `scaleFlag` 1: stored hundredths; 0: stored tenths. `recordBytes`: the stored record's length.
    UnitFileParser_SRLoggerSeqConvFunc(std::int32_t offset, std::int32_t overloadOffset, int scaleFlag,
                                       std::int32_t recordBytes);

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    bool isSpecialRecord(const char* raw) const override;
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 2; }

    std::int32_t overloadOffset;
    std::int32_t scale;
};

// The same for a signed 32-bit value in hundredths of its unit (x 100 into Db100 raw units).
class UnitFileParser_SRLoggerSeqConvFuncEx : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    UnitFileParser_SRLoggerSeqConvFuncEx(std::int32_t offset, std::int32_t overloadOffset,
                                         std::int32_t recordBytes);

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 4; }

    std::int32_t overloadOffset;
};

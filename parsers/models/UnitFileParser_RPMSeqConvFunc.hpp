#pragma once
// A rotational speed of a logger record: two words (low at the offset, high behind it) holding the
// revolution period as a 23-bit mantissa and a 7-bit exponent. The instrument gives no overload flag
// for it.

#include <cstdint>

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/RPMResults.hpp"
#include "core/types/RPMSingleResult.hpp"
#include "core/types/SeqInfo.hpp"

class PayloadReader;

class UnitFileParser_RPMSeqConvFunc : public SeqRawDataConvertFunc<RPMSingleResult, SeqInfo> {
public:
    explicit UnitFileParser_RPMSeqConvFunc(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void convert(const char* raw, const SeqInfo& info, RPMSingleResult& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 4; }

    // Revolutions per minute of a (low, high) word pair; 0 for a zero mantissa. The result records
    // of the files use the same coding.
    static double rpmFromWords(std::uint16_t low, std::uint16_t high);
    // The three speeds of an RPM results record (current, maximum, minimum), a word pair each.
    static void readFigures(PayloadReader& r, RPMResults& out);
};

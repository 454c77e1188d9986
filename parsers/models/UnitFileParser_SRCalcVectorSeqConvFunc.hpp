#pragma once
// The vector of three axis levels of a stored record, calculated when the record is read: each level
// (re the setup's acceleration reference) becomes a linear acceleration, weighted by the setup's
// vector coefficients, and the root of their squares' sum is taken back to a level. Overloaded when
// the 32-bit value at the overload offset is not 0.

#include <cstdint>

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class UnitFileParser_SRCalcVectorSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    // `hundredths`: the stored levels are in hundredths of a dB (else tenths). Offsets past
    // `recordBytes` are not read (a level there counts as 0 dB, an overload there as none).
    UnitFileParser_SRCalcVectorSeqConvFunc(std::int32_t x, std::int32_t y, std::int32_t z,
                                           std::int32_t overload, bool hundredths, std::int32_t recordBytes);

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SeqInfo&) const override { return recordBytes; }
    std::int64_t readBegin(const SeqInfo&) const override { return 0; }

    // The vector level of three levels in dB with the axes' coefficients (X, Y, Z) and the reference
    // offset; undefined when no axis contributes (every coefficient 0): the level of nothing.
    static Db100 vectorLevel(const double levels[3], const double coefs[3], double reference);

    std::int32_t offsets[3];
    std::int32_t overloadOffset;
    std::int32_t scale;
    std::int32_t recordBytes;
};

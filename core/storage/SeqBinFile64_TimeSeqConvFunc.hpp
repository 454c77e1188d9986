#pragma once
// Reads a duration stored as its signed 64-bit milliseconds. Its stored form keeps no offset, so a
// loaded converter reads at offset 0.

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class SeqBinFile64_TimeSeqConvFunc : public SeqRawDataConvertFunc<DateTimeSpan, SeqInfo> {
public:
    explicit SeqBinFile64_TimeSeqConvFunc(std::int32_t ofsInRec = 0) : SeqRawDataConvertFunc(ofsInRec) {}

    void convert(const char* raw, const SeqInfo&, DateTimeSpan& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        result = DateTimeSpan(seq_bin::load64(raw + ofsInRec));
        status = false;
    }
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 8; }
};

#pragma once
// Reads a flagged double at its offset: a flag word (bit 0 is the record's flag), then the double.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class SeqBinFile_DoubleSeqConvFunc : public SeqRawDataConvertFunc<double, SeqInfo> {
public:
    explicit SeqBinFile_DoubleSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void convert(const char* raw, const SeqInfo&, double& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        status = (seq_bin::load32(raw + ofsInRec) & 1u) != 0;
        result = seq_bin::loadDouble(raw + ofsInRec + 4);
    }
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 12; }
};

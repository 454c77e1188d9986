#pragma once
// Reads a single rotational speed value: the 8 bytes at its offset. Not kept in archives.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/RPMSingleResult.hpp"
#include "core/types/SeqInfo.hpp"

class SeqBinFile_RPMSeqConvFunc : public SeqRawDataConvertFunc<RPMSingleResult, SeqInfo> {
public:
    explicit SeqBinFile_RPMSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void convert(const char* raw, const SeqInfo&, RPMSingleResult& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        status = false;
        result.value = seq_bin::loadDouble(raw + ofsInRec);
    }
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 8; }
};

#pragma once
// Reads the two MIRE levels from two packed level words at its offset: "lff", then "ldf". The record's
// flag is set when either word carries the overload flag.

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MIREResults.hpp"
#include "core/types/SeqInfo.hpp"

class SeqBinFile_MIRESeqConvFunc : public SeqRawDataConvertFunc<MIREResults, SeqInfo> {
public:
    explicit SeqBinFile_MIRESeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    // Records carry the sequence's descriptor.
    void prepareResult(const SeqInfo& info, MIREResults& result) override { result = MIREResults(info); }
    void convert(const char* raw, const SeqInfo&, MIREResults& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        const std::uint32_t lff = seq_bin::load32(raw + ofsInRec);
        const std::uint32_t ldf = seq_bin::load32(raw + ofsInRec + 4);
        result.lff = Db100::fromRaw(seq_bin::unpackLevel(lff));
        result.ldf = Db100::fromRaw(seq_bin::unpackLevel(ldf));
        status = seq_bin::unpackFlag(lff) || seq_bin::unpackFlag(ldf);
    }
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 8; }
};

#pragma once
// The converter of merged sequences, which keep no record file: it reads nothing, and every record is
// the empty merged record its prepare sets.

#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/MergedResult.hpp"
#include "core/types/MergedSeqInfo.hpp"

class SeqBinFileEmpty_MergedSeqConvFunc : public SeqRawDataConvertFunc<MergedResult, MergedSeqInfo> {
public:
    explicit SeqBinFileEmpty_MergedSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const MergedSeqInfo&, MergedResult& result) override { result = MergedResult(); }
    void convert(const char*, const MergedSeqInfo&, MergedResult&, bool&, const DateTimeSpan&,
                 const DateTimeSpan&) const override {}
};

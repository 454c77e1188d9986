#pragma once
// Reads one word per statistic of the descriptor.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/StatResults.hpp"
#include "core/types/StatSeqInfo.hpp"

class SeqBinFile_StatSeqConvFunc : public SeqRawDataConvertFunc<StatResults, StatSeqInfo> {
public:
    explicit SeqBinFile_StatSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const StatSeqInfo& info, StatResults& result) override {
        result = StatResults(info);
        result.statInfo = info.statInfo;
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const StatSeqInfo& info, StatResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        const char* p = raw + ofsInRec;
        status = false;
        result.stats.resize(info.statInfo.statN.size());
        seq_bin::loadLevels(p, result.stats.data(), result.stats.size());
    }
    std::int64_t readEnd(const StatSeqInfo& info) const override {
        return seq_bin::readExtent(ofsInRec, 0, 4, static_cast<std::int64_t>(info.statInfo.statN.size()));
    }
};

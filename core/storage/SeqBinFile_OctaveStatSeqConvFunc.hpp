#pragma once
// Reads the statistical levels of a spectrum: bands × statistics words, row after row, into the
// record's value vector.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/OctaveStatResults.hpp"
#include "core/types/OctaveStatSeqInfo.hpp"

class SeqBinFile_OctaveStatSeqConvFunc : public SeqRawDataConvertFunc<OctaveStatResults, OctaveStatSeqInfo> {
public:
    explicit SeqBinFile_OctaveStatSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const OctaveStatSeqInfo& info, OctaveStatResults& result) override {
        result = OctaveStatResults(info);
        result.lnLevels = info.statInfo.statN;
        result.octFreqInfo = info.octFreqInfo;
        result.octHistInfo = info.octHistInfo;
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const OctaveStatSeqInfo& info, OctaveStatResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        std::vector<Db100>& values = result;
        values.resize(seq_bin::countOf(info.octHistInfo.nofHistograms) * info.statInfo.statN.size());
        const char* p = raw + ofsInRec;
        seq_bin::loadLevels(p, values.data(), values.size());
    }
    std::int64_t readEnd(const OctaveStatSeqInfo& info) const override {
        const std::int64_t bands = info.octHistInfo.nofHistograms;
        if (bands < 0)
            return -1;
        return seq_bin::readExtent(ofsInRec, 0, 4,
                                   bands * static_cast<std::int64_t>(info.statInfo.statN.size()));
    }
};

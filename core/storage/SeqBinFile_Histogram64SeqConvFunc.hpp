#pragma once
// Reads a level histogram: one 8-byte count per class of the descriptor.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/HistogramSeqInfo.hpp"

class SeqBinFile_Histogram64SeqConvFunc : public SeqRawDataConvertFunc<HistogramResults, HistogramSeqInfo> {
public:
    explicit SeqBinFile_Histogram64SeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const HistogramSeqInfo& info, HistogramResults& result) override {
        result = HistogramResults(info);
        result.histInfo = info.histInfo;
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const HistogramSeqInfo& info, HistogramResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        result.histogram.resize(seq_bin::countOf(info.histInfo.nofClasses));
        const char* p = raw + ofsInRec;
        for (std::int64_t& n : result.histogram) {
            n = seq_bin::load64(p);
            p += 8;
        }
    }
    std::int64_t readEnd(const HistogramSeqInfo& info) const override {
        return seq_bin::readExtent(ofsInRec, 0, 8, info.histInfo.nofClasses);
    }
};

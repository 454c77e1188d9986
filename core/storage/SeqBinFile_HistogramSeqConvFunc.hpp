#pragma once
// Reads a level histogram stored with 32-bit counts (sign-extended), as older files hold them. Made
// only when such a sequence is loaded; new histogram files have 8-byte counts.

#include "core/storage/SeqBinFile_Histogram64SeqConvFunc.hpp"

class SeqBinFile_HistogramSeqConvFunc : public SeqRawDataConvertFunc<HistogramResults, HistogramSeqInfo> {
public:
    explicit SeqBinFile_HistogramSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const HistogramSeqInfo& info, HistogramResults& result) override {
        SeqBinFile_Histogram64SeqConvFunc(ofsInRec).prepareResult(info, result);
    }
    void convert(const char* raw, const HistogramSeqInfo& info, HistogramResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        result.histogram.resize(seq_bin::countOf(info.histInfo.nofClasses));
        const char* p = raw + ofsInRec;
        for (std::int64_t& n : result.histogram) {
            n = seq_bin::loadI32(p);
            p += 4;
        }
    }
    std::int64_t readEnd(const HistogramSeqInfo& info) const override {
        return seq_bin::readExtent(ofsInRec, 0, 4, info.histInfo.nofClasses);
    }
};

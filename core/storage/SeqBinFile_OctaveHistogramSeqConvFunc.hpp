#pragma once
// Reads the level histograms of a spectrum stored with 32-bit counts (sign-extended), as older files
// hold them. Made only when such a sequence is loaded; new files have 8-byte counts.

#include "core/storage/SeqBinFile_OctaveHistogram64SeqConvFunc.hpp"

class SeqBinFile_OctaveHistogramSeqConvFunc
    : public SeqRawDataConvertFunc<OctaveHistogramResults, OctaveStatSeqInfo> {
public:
    explicit SeqBinFile_OctaveHistogramSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const OctaveStatSeqInfo& info, OctaveHistogramResults& result) override {
        seq_bin::prepareOctaveHistogram(info, result);
    }
    void convert(const char* raw, const OctaveStatSeqInfo& info, OctaveHistogramResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        seq_bin::readOctaveHistogram<std::int32_t>(raw + ofsInRec, info, result);
    }
    std::int64_t readEnd(const OctaveStatSeqInfo& info) const override {
        return seq_bin::octaveHistogramEnd(ofsInRec, info, 4);
    }
};

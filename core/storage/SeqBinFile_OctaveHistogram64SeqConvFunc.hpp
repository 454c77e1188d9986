#pragma once
// Reads the level histograms of a spectrum: for each band of the descriptor, its class count of
// 8-byte counts, the bands one after the other.

#include <cstring>

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/OctaveHistogramResults.hpp"
#include "core/types/OctaveStatSeqInfo.hpp"

namespace seq_bin {

// Band histograms with counts of `Word` width, sign-extended, continuing from band to band without
// gaps.
template <class Word>
void readOctaveHistogram(const char* p, const OctaveStatSeqInfo& info, OctaveHistogramResults& result) {
    result.octHistogram.resize(countOf(info.octHistInfo.nofHistograms));
    for (HistogramResults& band : result.octHistogram) {
        band.histInfo = info.octHistInfo;
        band.histogram.resize(countOf(info.octHistInfo.nofClasses));
        for (std::int64_t& n : band.histogram) {
            Word w;
            std::memcpy(&w, p, sizeof w);
            n = w;
            p += sizeof w;
        }
    }
}

inline std::int64_t octaveHistogramEnd(std::int32_t ofs, const OctaveStatSeqInfo& info, std::int64_t width) {
    const std::int64_t bands = info.octHistInfo.nofHistograms;
    const std::int64_t classes = info.octHistInfo.nofClasses;
    if (bands < 0 || classes < 0)
        return -1;
    return readExtent(ofs, 0, width, bands * classes);
}

// Prepared from the descriptor: its band layout and histogram classes.
inline void prepareOctaveHistogram(const OctaveStatSeqInfo& info, OctaveHistogramResults& result) {
    result = OctaveHistogramResults(info);
    result.octFreqInfo = info.octFreqInfo;
    result.octHistInfo = info.octHistInfo;
    result.seqInfo.simpleResult = true;
}

}  // namespace seq_bin

class SeqBinFile_OctaveHistogram64SeqConvFunc
    : public SeqRawDataConvertFunc<OctaveHistogramResults, OctaveStatSeqInfo> {
public:
    explicit SeqBinFile_OctaveHistogram64SeqConvFunc(std::int32_t ofsInRec)
        : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const OctaveStatSeqInfo& info, OctaveHistogramResults& result) override {
        seq_bin::prepareOctaveHistogram(info, result);
    }
    void convert(const char* raw, const OctaveStatSeqInfo& info, OctaveHistogramResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        seq_bin::readOctaveHistogram<std::int64_t>(raw + ofsInRec, info, result);
    }
    std::int64_t readEnd(const OctaveStatSeqInfo& info) const override {
        return seq_bin::octaveHistogramEnd(ofsInRec, info, 8);
    }
};

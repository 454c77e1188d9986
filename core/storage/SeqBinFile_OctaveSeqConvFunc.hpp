#pragma once
// Reads an octave spectrum: the overload word, then one word per band and total of the descriptor's
// layout.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/OctaveSeqInfo.hpp"

class SeqBinFile_OctaveSeqConvFunc : public SeqRawDataConvertFunc<OctaveResults, OctaveSeqInfo> {
public:
    explicit SeqBinFile_OctaveSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const OctaveSeqInfo& info, OctaveResults& result) override {
        result = OctaveResults(info);
        result.spectInfo = info.spectInfo;
        result.octFreqInfo = info.octFreqInfo;
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const OctaveSeqInfo& info, OctaveResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        const char* p = raw + ofsInRec;
        status = (seq_bin::load32(p) & 1u) != 0;
        result.overload = status;
        result.octaves.resize(
            seq_bin::countOf(std::int64_t{info.octFreqInfo.nofOctaves} + info.octFreqInfo.nofTotals));
        p += 4;
        seq_bin::loadLevels(p, result.octaves.data(), result.octaves.size());
    }
    std::int64_t readEnd(const OctaveSeqInfo& info) const override {
        if (info.octFreqInfo.nofOctaves < 0 || info.octFreqInfo.nofTotals < 0)
            return -1;
        return seq_bin::readExtent(ofsInRec, 4, 4,
                                   std::int64_t{info.octFreqInfo.nofOctaves} + info.octFreqInfo.nofTotals);
    }
};

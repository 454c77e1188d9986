#pragma once
// Reads a tonality record: the tone table and its figures, then the embedded spectrum through an
// octave converter placed after them.

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/TonalityResultsEx.hpp"
#include "core/types/TonalitySeqInfo.hpp"

class SeqBinFile_TonalitySeqConvFunc : public SeqRawDataConvertFunc<TonalityResultsEx, TonalitySeqInfo> {
public:
    explicit SeqBinFile_TonalitySeqConvFunc(std::int32_t ofsInRec)
        : SeqRawDataConvertFunc(ofsInRec), octave(0) {}

    void prepareResult(const TonalitySeqInfo& info, TonalityResultsEx& result) override {
        result = TonalityResultsEx();
        octave.prepareResult(info, result.spectrum);
    }
    void convert(const char* raw, const TonalitySeqInfo& info, TonalityResultsEx& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override {
        const char* p = raw + ofsInRec;
        result.resultA = seq_bin::loadI32(p);
        p += 4;
        for (auto& t : result.toneEntries) {
            t.band = seq_bin::loadI32(p);
            t.value = seq_bin::load64(p + 4);
            p += 12;
        }
        result.toneCount = seq_bin::loadI32(p);
        result.resultB = seq_bin::load64(p + 4);
        result.penalty = Db10::fromRaw(seq_bin::loadI32(p + 12));
        result.audibility = Db10::fromRaw(seq_bin::loadI32(p + 16));
        octave.convert(raw + ofsInRec + seq_bin::tonalityFixedBytes, info, result.spectrum, status, time,
                       step);
    }
    std::int64_t readEnd(const TonalitySeqInfo& info) const override {
        const std::int64_t spectrumEnd = octave.readEnd(info);
        return spectrumEnd < 0 ? -1
                               : seq_bin::readExtent(ofsInRec, seq_bin::tonalityFixedBytes, 1, spectrumEnd);
    }

private:
    SeqBinFile_OctaveSeqConvFunc octave;
};

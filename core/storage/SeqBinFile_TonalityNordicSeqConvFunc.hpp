#pragma once
// Reads a Nordic tonality record with room for the descriptor's tone capacity. The stored tone count
// is not trusted beyond that capacity.

#include <algorithm>

#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/TonalityNordicResults.hpp"
#include "core/types/TonalityNordicSeqInfo.hpp"

class SeqBinFile_TonalityNordicSeqConvFunc
    : public SeqRawDataConvertFunc<TonalityNordicResults, TonalityNordicSeqInfo> {
public:
    explicit SeqBinFile_TonalityNordicSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const TonalityNordicSeqInfo& info, TonalityNordicResults& result) override {
        result = TonalityNordicResults(info);
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const TonalityNordicSeqInfo& info, TonalityNordicResults& result,
                 bool& status, const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        const char* p = raw + ofsInRec;
        for (std::int32_t& v : result.values) {
            v = seq_bin::loadI32(p);
            p += 4;
        }
        result.adjustment = seq_bin::loadDouble(p);
        const std::int64_t stored = seq_bin::loadI32(p + 8);
        p += 12;
        result.tones.resize(seq_bin::countOf(std::min<std::int64_t>(stored, info.tonesLimit)));
        for (auto& t : result.tones) {
            t.frequency = seq_bin::loadDouble(p);
            t.level = seq_bin::loadDouble(p + 8);
            t.band = seq_bin::loadI32(p + 16);
            t.flags = seq_bin::loadI32(p + 20);
            p += seq_bin::nordicToneBytes;
        }
    }
    std::int64_t readEnd(const TonalityNordicSeqInfo& info) const override {
        return seq_bin::readExtent(ofsInRec, seq_bin::nordicFixedBytes, seq_bin::nordicToneBytes,
                                   info.tonesLimit);
    }
};

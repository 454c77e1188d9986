#pragma once
// Reads the fields of the class information that bits 0-2 of the descriptor's mask select.

#include <bit>

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SoundClassResults.hpp"
#include "core/types/SoundClassSeqInfo.hpp"

class SeqBinFile_SoundClassSeqConvFunc : public SeqRawDataConvertFunc<SoundClassResults, SoundClassSeqInfo> {
public:
    explicit SeqBinFile_SoundClassSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const SoundClassSeqInfo& info, SoundClassResults& result) override {
        result = SoundClassResults(info);
        result.seqInfo.simpleResult = true;
    }
    void convert(const char* raw, const SoundClassSeqInfo& info, SoundClassResults& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        const char* p = raw + ofsInRec;
        status = false;
        if (info.mask & 1u) {
            result.classInfo.class_index = seq_bin::loadI32(p);
            p += 4;
        }
        if (info.mask & 2u) {
            result.classInfo.confidence = seq_bin::loadI32(p);
            p += 4;
        }
        if (info.mask & 4u)
            result.classInfo.score = std::bit_cast<float>(seq_bin::load32(p));
    }
    std::int64_t readEnd(const SoundClassSeqInfo& info) const override {
        return std::int64_t{ofsInRec} + std::int64_t{4} * std::popcount(info.mask & 7u);
    }
};

#pragma once
// Reads a force value from the packed level word at its offset, as the level converter reads a level.

#include <typeinfo>

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/ForceSeqInfo.hpp"

class SeqBinFile_ForceSeqConvFunc : public SeqRawDataConvertFunc<Int100, ForceSeqInfo> {
public:
    explicit SeqBinFile_ForceSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void convert(const char* raw, const ForceSeqInfo&, Int100& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        const std::uint32_t w = seq_bin::load32(raw + ofsInRec);
        result = Int100::fromRaw(seq_bin::unpackLevel(w));
        status = seq_bin::unpackFlag(w);
    }
    std::int64_t readEnd(const ForceSeqInfo&) const override { return std::int64_t{ofsInRec} + 4; }
    bool hasStoredWords() const override { return typeid(*this) == typeid(SeqBinFile_ForceSeqConvFunc); }
    void storedWords(const char* records, std::size_t count, std::size_t recSize,
                     std::uint32_t* words) const override {
        seq_bin::storedPackedWords(records, count, recSize, ofsInRec, words);
    }
};

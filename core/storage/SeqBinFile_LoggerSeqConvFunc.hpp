#pragma once
// Reads a level from the packed level word at its offset: the word shifted right by 8 with sign, the
// overload flag from bit 0. Serves level logger files and single results of main-results files.

#include <typeinfo>

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class SeqBinFile_LoggerSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    explicit SeqBinFile_LoggerSeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void convert(const char* raw, const SeqInfo&, Db100& result, bool& status, const DateTimeSpan&,
                 const DateTimeSpan&) const override {
        const std::uint32_t w = seq_bin::load32(raw + ofsInRec);
        result = Db100::fromRaw(seq_bin::unpackLevel(w));
        status = seq_bin::unpackFlag(w);
    }
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 4; }
    bool hasStoredWords() const override { return typeid(*this) == typeid(SeqBinFile_LoggerSeqConvFunc); }
    void storedWords(const char* records, std::size_t count, std::size_t recSize,
                     std::uint32_t* words) const override {
        seq_bin::storedPackedWords(records, count, recSize, ofsInRec, words);
    }
};

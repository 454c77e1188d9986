#pragma once
// A level of a logger record: a signed word holding tenths of a dB in bits 1-15 and the overload flag
// in bit 0. The undefined word marks a record without a level.

#include "core/base/FixedPoint.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/SeqInfo.hpp"

class UnitFileParser_LoggerSeqConvFunc : public SeqRawDataConvertFunc<Db100, SeqInfo> {
public:
    explicit UnitFileParser_LoggerSeqConvFunc(std::int32_t offset) : SeqRawDataConvertFunc(offset) {}

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    bool isSpecialRecord(const char* raw) const override;
    std::int64_t readEnd(const SeqInfo&) const override { return std::int64_t{ofsInRec} + 2; }
    bool hasStoredWords() const override;
    void storedWords(const char* records, std::size_t count, std::size_t recSize,
                     std::uint32_t* words) const override;

    // The level word's tenths of a dB (the word shifted right with its sign) and its overload flag.
    static std::int16_t decodeLevelWord(const char* p, bool& overload);
};

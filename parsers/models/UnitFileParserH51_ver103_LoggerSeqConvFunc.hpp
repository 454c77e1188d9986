#pragma once
// A level of an H51 logger record from file-format version 103 on: the signed word at the offset in
// hundredths of a dB, as it stands; the record's overload is bit 0 of its flags word. The undefined
// word marks a record without a level.

#include <algorithm>

#include "parsers/models/UnitFileParser_LoggerSeqConvFunc.hpp"

class UnitFileParserH51_ver103_LoggerSeqConvFunc : public UnitFileParser_LoggerSeqConvFunc {
public:
    UnitFileParserH51_ver103_LoggerSeqConvFunc(std::int32_t offset, std::int32_t flagsOffset)
        : UnitFileParser_LoggerSeqConvFunc(offset), flagsOffset(flagsOffset) {}

    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override;
    std::int64_t readBegin(const SeqInfo&) const override { return std::min(ofsInRec, flagsOffset); }
    std::int64_t readEnd(const SeqInfo&) const override {
        return std::int64_t{std::max(ofsInRec, flagsOffset)} + 2;
    }
    bool hasStoredWords() const override;
    void storedWords(const char* records, std::size_t count, std::size_t recSize,
                     std::uint32_t* words) const override;

    std::int32_t flagsOffset;
};

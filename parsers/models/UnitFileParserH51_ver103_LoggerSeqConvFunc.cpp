#include "parsers/models/UnitFileParserH51_ver103_LoggerSeqConvFunc.hpp"

#include <typeinfo>

#include "core/storage/SeqBinFileLayout.hpp"
#include "parsers/RawRecordWords.hpp"

void UnitFileParserH51_ver103_LoggerSeqConvFunc::convert(const char* raw, const SeqInfo&, Db100& result,
                                                         bool& status, const DateTimeSpan&,
                                                         const DateTimeSpan&) const {
    status = (raw_record::u16(raw + flagsOffset) & 1) != 0;
    result = Db100::fromRaw(raw_record::s16(raw + ofsInRec));
}

bool UnitFileParserH51_ver103_LoggerSeqConvFunc::hasStoredWords() const {
    return typeid(*this) == typeid(UnitFileParserH51_ver103_LoggerSeqConvFunc);
}

void UnitFileParserH51_ver103_LoggerSeqConvFunc::storedWords(const char* records, std::size_t count,
                                                             std::size_t recSize,
                                                             std::uint32_t* words) const {
    for (std::size_t i = 0; i < count; ++i, records += recSize) {
        const bool overload = (raw_record::u16(records + flagsOffset) & 1) != 0;
        words[i] = seq_bin::packLevel(raw_record::s16(records + ofsInRec), 0, overload);
    }
}

#include "parsers/models/UnitFileParser_LoggerSeqConvFunc.hpp"

#include <typeinfo>

#include "core/storage/SeqBinFileLayout.hpp"
#include "parsers/RawRecordWords.hpp"

std::int16_t UnitFileParser_LoggerSeqConvFunc::decodeLevelWord(const char* p, bool& overload) {
    const std::int16_t w = raw_record::s16(p);
    overload = (w & 1) != 0;
    return static_cast<std::int16_t>(w >> 1);
}

void UnitFileParser_LoggerSeqConvFunc::convert(const char* raw, const SeqInfo&, Db100& result, bool& status,
                                               const DateTimeSpan&, const DateTimeSpan&) const {
    result = Db100::fromRaw(decodeLevelWord(raw + ofsInRec, status) * 10);
}

bool UnitFileParser_LoggerSeqConvFunc::isSpecialRecord(const char* raw) const {
    return raw_record::isUndefined(raw + ofsInRec);
}

bool UnitFileParser_LoggerSeqConvFunc::hasStoredWords() const {
    return typeid(*this) == typeid(UnitFileParser_LoggerSeqConvFunc);
}

void UnitFileParser_LoggerSeqConvFunc::storedWords(const char* records, std::size_t count,
                                                   std::size_t recSize, std::uint32_t* words) const {
    const char* p = records + ofsInRec;
    for (std::size_t i = 0; i < count; ++i, p += recSize) {
        bool overload = false;
        const std::int16_t tenths = decodeLevelWord(p, overload);
        words[i] = seq_bin::packLevel(std::int32_t{tenths} * 10, 0, overload);
    }
}

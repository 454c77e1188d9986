#include "parsers/models/UnitFileParser_LoggerSeqConvFunc.hpp"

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

#include "parsers/models/UnitFileParserH51_ver103_LoggerSeqConvFunc.hpp"

#include "parsers/RawRecordWords.hpp"

void UnitFileParserH51_ver103_LoggerSeqConvFunc::convert(const char* raw, const SeqInfo&, Db100& result,
                                                         bool& status, const DateTimeSpan&,
                                                         const DateTimeSpan&) const {
    status = (raw_record::u16(raw + flagsOffset) & 1) != 0;
    result = Db100::fromRaw(raw_record::s16(raw + ofsInRec));
}

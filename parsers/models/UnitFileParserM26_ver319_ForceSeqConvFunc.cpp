#include "parsers/models/UnitFileParserM26_ver319_ForceSeqConvFunc.hpp"

#include "parsers/RawRecordWords.hpp"

void UnitFileParserM26_ver319_ForceSeqConvFunc::convert(const char* raw, const ForceSeqInfo&, Int100& result,
                                                        bool& status, const DateTimeSpan&,
                                                        const DateTimeSpan&) const {
    result = Int100::fromRaw(raw_record::u16(raw + ofsInRec));
    status = false;
}

#include "parsers/models/UnitFileParser_VectorSeqConvFunc.hpp"

#include "parsers/models/UnitFileParser_LoggerSeqConvFunc.hpp"

void UnitFileParser_VectorSeqConvFunc::convert(const char* raw, const SeqInfo&, Db100& result, bool& status,
                                               const DateTimeSpan&, const DateTimeSpan&) const {
    result = Db100::fromRaw(UnitFileParser_LoggerSeqConvFunc::decodeLevelWord(raw + ofsInRec, status) * 10);
}

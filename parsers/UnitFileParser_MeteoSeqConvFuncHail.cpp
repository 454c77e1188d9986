#include "parsers/UnitFileParser_MeteoSeqConvFuncHail.hpp"

#include "parsers/RawRecordWords.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"

void UnitFileParser_MeteoSeqConvFuncHail::prepareResult(const MeteoSeqInfo& info, MeteoResults& result) {
    UnitFileParser_MeteoSeqConvFunc::initResult(info, result);
}

void UnitFileParser_MeteoSeqConvFuncHail::convert(const char* raw, const MeteoSeqInfo& info,
                                                  MeteoResults& result, bool& status, const DateTimeSpan&,
                                                  const DateTimeSpan&) const {
    status = false;
    result.meteoResultsMask = info.meteoResMask;
    const char* p = raw + ofsInRec;
    if (raw_record::isUndefined(p))
        result.meteoResultsMask &= ~MeteoResults::hailIntensityBit;
    else
        result.hailIntensity = Int100::fromRaw(raw_record::s16(p) * 10);
    result.hailAcc = Int100::fromRaw(raw_record::s32(p + 2));
    if (raw_record::isUndefined(p + 6))
        result.meteoResultsMask &= ~MeteoResults::hailDurationBit;
    else
        result.hailDuration = DateTimeSpan(std::int64_t{raw_record::s16(p + 6)} * 1000);
}

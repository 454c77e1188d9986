#include "parsers/UnitFileParser_MeteoSeqConvFuncRain.hpp"

#include "parsers/RawRecordWords.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"

void UnitFileParser_MeteoSeqConvFuncRain::prepareResult(const MeteoSeqInfo& info, MeteoResults& result) {
    UnitFileParser_MeteoSeqConvFunc::initResult(info, result);
}

void UnitFileParser_MeteoSeqConvFuncRain::convert(const char* raw, const MeteoSeqInfo& info,
                                                  MeteoResults& result, bool& status, const DateTimeSpan&,
                                                  const DateTimeSpan&) const {
    status = false;
    result.meteoResultsMask = info.meteoResMask;
    const char* p = raw + ofsInRec;
    if (raw_record::isUndefined(p))
        result.meteoResultsMask &= ~MeteoResults::rainIntensityBit;
    else
        result.rainIntensity = Int100::fromRaw(raw_record::s16(p) * 10);
    result.rainAcc = Int100::fromRaw(raw_record::s32(p + 2));
    if (raw_record::isUndefined(p + 6))
        result.meteoResultsMask &= ~MeteoResults::rainDurationBit;
    else
        result.rainDuration = DateTimeSpan(std::int64_t{raw_record::s16(p + 6)} * 1000);
}

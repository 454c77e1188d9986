#include "parsers/UnitFileParser_MeteoSeqConvFuncHail.hpp"

#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"

void UnitFileParser_MeteoSeqConvFuncHail::prepareResult(const MeteoSeqInfo& info, MeteoResults& result) {
    UnitFileParser_MeteoSeqConvFunc::initResult(info, result);
}

void UnitFileParser_MeteoSeqConvFuncHail::convert(const char* raw, const MeteoSeqInfo& info,
                                                  MeteoResults& result, bool& status, const DateTimeSpan&,
                                                  const DateTimeSpan&) const {
    status = false;
    static constexpr UnitFileParser_MeteoSeqConvFunc::PrecipitationFields fields{
        &MeteoResults::hailIntensity, &MeteoResults::hailAcc, &MeteoResults::hailDuration,
        MeteoResults::hailIntensityBit, MeteoResults::hailDurationBit};
    UnitFileParser_MeteoSeqConvFunc::readPrecipitation(raw + ofsInRec, info, result, fields);
}

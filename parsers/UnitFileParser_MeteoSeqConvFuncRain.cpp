#include "parsers/UnitFileParser_MeteoSeqConvFuncRain.hpp"

#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"

void UnitFileParser_MeteoSeqConvFuncRain::prepareResult(const MeteoSeqInfo& info, MeteoResults& result) {
    UnitFileParser_MeteoSeqConvFunc::initResult(info, result);
}

void UnitFileParser_MeteoSeqConvFuncRain::convert(const char* raw, const MeteoSeqInfo& info,
                                                  MeteoResults& result, bool& status, const DateTimeSpan&,
                                                  const DateTimeSpan&) const {
    status = false;
    static constexpr UnitFileParser_MeteoSeqConvFunc::PrecipitationFields fields{
        &MeteoResults::rainIntensity, &MeteoResults::rainAcc, &MeteoResults::rainDuration,
        MeteoResults::rainIntensityBit, MeteoResults::rainDurationBit};
    UnitFileParser_MeteoSeqConvFunc::readPrecipitation(raw + ofsInRec, info, result, fields);
}

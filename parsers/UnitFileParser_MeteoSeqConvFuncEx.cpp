#include "parsers/UnitFileParser_MeteoSeqConvFuncEx.hpp"

#include "parsers/RawRecordWords.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"

void UnitFileParser_MeteoSeqConvFuncEx::prepareResult(const MeteoSeqInfo& info, MeteoResults& result) {
    UnitFileParser_MeteoSeqConvFunc::initResult(info, result);
}

void UnitFileParser_MeteoSeqConvFuncEx::convert(const char* raw, const MeteoSeqInfo& info,
                                                MeteoResults& result, bool& status, const DateTimeSpan&,
                                                const DateTimeSpan&) const {
    status = false;
    result.meteoResultsMask = info.meteoResMask;
    const char* p = raw + ofsInRec;
    // Word i of the record, or nothing (and the bit cleared) for the undefined word.
    auto word = [&](int i, std::uint32_t bit, auto&& store) {
        const char* at = p + std::ptrdiff_t{2} * i;
        if (raw_record::isUndefined(at))
            result.meteoResultsMask &= ~bit;
        else
            store(static_cast<std::int32_t>(raw_record::s16(at)));
    };
    word(0, MeteoResults::n1sBit, [&](std::int32_t v) { result.n1s = static_cast<std::uint32_t>(v); });
    word(1, MeteoResults::temperatureBit, [&](std::int32_t v) { result.temperature = Int10::fromRaw(v); });
    word(2, MeteoResults::pressureBit,
         [&](std::int32_t v) { result.pressure = static_cast<std::uint32_t>(v); });
    word(3, MeteoResults::humidityBit, [&](std::int32_t v) { result.humidity = Perc10::fromRaw(v); });
    word(4, MeteoResults::windDirTotalPuffsBit, [&](std::int32_t v) { result.windDirTotalPuffs = v; });
    word(5, MeteoResults::avgWindSpeedBit, [&](std::int32_t v) { result.avgWindSpeed = Int10::fromRaw(v); });
    word(6, MeteoResults::windDirectionBit, [&](std::int32_t v) { result.windDirection = v; });
    word(7, MeteoResults::maxWindSpeedBit, [&](std::int32_t v) { result.maxWindSpeed = Int10::fromRaw(v); });
}

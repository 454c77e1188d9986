#include "parsers/UnitFileParser_MeteoSeqConvFunc.hpp"

#include "parsers/RawRecordWords.hpp"

namespace {

// The packed fields in reading order: bit and width in bytes.
struct PackedField {
    std::uint32_t bit;
    int width;
};
constexpr PackedField packedFields[] = {
    {MeteoResults::temperatureBit, 2},       {MeteoResults::pressureBit, 2},
    {MeteoResults::humidityBit, 2},          {MeteoResults::avgWindSpeedBit, 2},
    {MeteoResults::windDirectionBit, 2},     {MeteoResults::maxWindSpeedBit, 2},
    {MeteoResults::windDirTotalPuffsBit, 4}, {MeteoResults::rainBit, 2},
};

}  // namespace

void UnitFileParser_MeteoSeqConvFunc::initResult(const MeteoSeqInfo& info, MeteoResults& result) {
    result = MeteoResults(info);
    result.seqInfo.simpleResult = true;
    result.meteoResultsMask = info.meteoResMask;
}

void UnitFileParser_MeteoSeqConvFunc::convert(const char* raw, const MeteoSeqInfo& info, MeteoResults& result,
                                              bool& status, const DateTimeSpan&, const DateTimeSpan&) const {
    status = false;
    const std::uint32_t mask = info.meteoResMask;
    result.meteoResultsMask = mask;
    const char* p = raw + ofsInRec;
    for (const PackedField& f : packedFields) {
        if (!(mask & f.bit))
            continue;
        const char* at = p;
        p += f.width;
        if (f.width == 2 && raw_record::isUndefined(at)) {
            result.meteoResultsMask &= ~f.bit;
            continue;
        }
        const std::int32_t v = f.width == 2 ? raw_record::s16(at) : raw_record::s32(at);
        switch (f.bit) {
            case MeteoResults::temperatureBit:
                result.temperature = Int10::fromRaw(v);
                break;
            case MeteoResults::pressureBit:
                result.pressure = static_cast<std::uint32_t>(v);
                break;
            case MeteoResults::humidityBit:
                result.humidity = Perc10::fromRaw(v);
                break;
            case MeteoResults::avgWindSpeedBit:
                result.avgWindSpeed = Int10::fromRaw(v);
                break;
            case MeteoResults::windDirectionBit:
                result.windDirection = v;
                break;
            case MeteoResults::maxWindSpeedBit:
                result.maxWindSpeed = Int10::fromRaw(v);
                break;
            case MeteoResults::windDirTotalPuffsBit:
                result.windDirTotalPuffs = v;
                break;
            case MeteoResults::rainBit:
                result.rain = v;
                break;
            default:
                break;
        }
    }
}

std::int64_t UnitFileParser_MeteoSeqConvFunc::readEnd(const MeteoSeqInfo& info) const {
    std::int64_t end = ofsInRec;
    for (const PackedField& f : packedFields)
        if (info.meteoResMask & f.bit)
            end += f.width;
    return end;
}

void UnitFileParser_MeteoSeqConvFunc::readPrecipitation(const char* p, const MeteoSeqInfo& info,
                                                        MeteoResults& result, const PrecipitationFields& f) {
    result.meteoResultsMask = info.meteoResMask;
    if (raw_record::isUndefined(p))
        result.meteoResultsMask &= ~f.intensityBit;
    else
        result.*f.intensity = Int100::fromRaw(raw_record::s16(p) * 10);
    result.*f.amount = Int100::fromRaw(raw_record::s32(p + 2));
    if (raw_record::isUndefined(p + 6))
        result.meteoResultsMask &= ~f.durationBit;
    else
        result.*f.duration = DateTimeSpan(std::int64_t{raw_record::s16(p + 6)} * 1000);
}

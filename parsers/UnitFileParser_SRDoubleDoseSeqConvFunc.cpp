#include "parsers/UnitFileParser_SRDoubleDoseSeqConvFunc.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/types/DoseMeterInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/RawRecordWords.hpp"

namespace {

constexpr double shiftSeconds = 28800.0;  // 8 hours

double exposureSeconds(const SeqInfo& info) {
    // A descriptor without settings falls back on the default exposure time.
    const DateTimeSpan t = info.settingsInfo ? info.settingsInfo->measureInfo.doseMeterInfo.doseExposureTime
                                             : DoseMeterInfo().doseExposureTime;
    return static_cast<double>(t.GetTotalMilliseconds()) / 1000.0;
}

}  // namespace

UnitFileParser_SRDoubleDoseSeqConvFunc::UnitFileParser_SRDoubleDoseSeqConvFunc(
    std::int32_t offset, std::int32_t timeOffset, std::int32_t flagOffset, std::uint32_t kind,
    Db100 criterionLevel, int exchangeRate)
    : SeqRawDataConvertFunc(offset),
      timeOffset(timeOffset),
      flagOffset(flagOffset),
      kind(kind),
      criterionLevel(criterionLevel.toDouble()),
      exchangeFactor(exchangeRate == 3 ? 10.0 : exchangeRate / std::log10(2.0)) {}

void UnitFileParser_SRDoubleDoseSeqConvFunc::convert(const char* raw, const SeqInfo& info, double& result,
                                                     bool& status, const DateTimeSpan&,
                                                     const DateTimeSpan&) const {
    status = flagOffset >= 0 && raw_record::s32(raw + flagOffset) > 0;
    constexpr double noValue = std::numeric_limits<double>::quiet_NaN();
    const char* p = raw + ofsInRec;
    if (raw_record::isUndefined(p)) {
        result = noValue;
        return;
    }
    const double level = raw_record::u16(p) * 0.01;
    const std::int32_t b = raw_record::s32(raw + timeOffset);
    const double d = std::pow(10.0, (level - criterionLevel) / exchangeFactor) * 100.0;
    switch (kind) {
        case kindPerShift:
            result = d / shiftSeconds;
            break;
        case kindPerTime:
            result = b != 0 ? d / b : noValue;
            break;
        case kindProjected:
            result = b != 0 ? d / b * exposureSeconds(info) / shiftSeconds : noValue;
            break;
        default:
            result = 0.0;
            break;
    }
}

std::int64_t UnitFileParser_SRDoubleDoseSeqConvFunc::readEnd(const SeqInfo&) const {
    std::int64_t end = std::max<std::int64_t>(std::int64_t{ofsInRec} + 2, std::int64_t{timeOffset} + 4);
    if (flagOffset >= 0)
        end = std::max<std::int64_t>(end, std::int64_t{flagOffset} + 4);
    return end;
}

#include "parsers/models/UnitFileParser_SRCalcVectorSeqConvFunc.hpp"

#include <cmath>

#include "core/types/SettingsInfo.hpp"

namespace {

std::int32_t i16At(const char* raw, std::int32_t offset, std::int32_t bytes) {
    if (offset < 0 || offset + 2 > bytes)
        return 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(raw + offset);
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32At(const char* raw, std::int32_t offset, std::int32_t bytes) {
    if (offset < 0 || offset + 4 > bytes)
        return 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(raw + offset);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

UnitFileParser_SRCalcVectorSeqConvFunc::UnitFileParser_SRCalcVectorSeqConvFunc(std::int32_t x, std::int32_t y,
                                                                               std::int32_t z,
                                                                               std::int32_t overload,
                                                                               bool hundredths,
                                                                               std::int32_t recordBytes)
    : SeqRawDataConvertFunc(0),
      offsets{x, y, z},
      overloadOffset(overload),
      scale(hundredths ? 1 : 10),
      recordBytes(recordBytes) {}

Db100 UnitFileParser_SRCalcVectorSeqConvFunc::vectorLevel(const double levels[3], const double coefs[3],
                                                          double reference) {
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double a = std::pow(10.0, (levels[k] + reference) / 20.0 - 6.0);
        sum += (coefs[k] * a) * (coefs[k] * a);
    }
    if (!(sum > 0.0) || !std::isfinite(sum))
        return Db100::fromRaw(Db100::undefinedLevel);
    return Db100(20.0 * (std::log10(std::sqrt(sum)) + 6.0) - reference);
}

void UnitFileParser_SRCalcVectorSeqConvFunc::convert(const char* raw, const SeqInfo& info, Db100& result,
                                                     bool& status, const DateTimeSpan&,
                                                     const DateTimeSpan&) const {
    // The setup's coefficients and reference level, read here so that the converter keeps no state.
    double coefs[3] = {1.0, 1.0, 1.0};
    double reference = 0.0;
    if (const SettingsInfo* s = info.settingsInfo) {
        const auto& c = s->measureInfo.vectorInfo.vectorCoefs;
        if (c.size() > 2)
            for (int k = 0; k < 3; ++k)
                coefs[k] = c[static_cast<std::size_t>(k)].int100 / 100.0;
        reference = s->deviceInfo.refLev.acc.db100 / 100.0;
    }
    double levels[3];
    for (int k = 0; k < 3; ++k)
        levels[k] = i16At(raw, offsets[k], recordBytes) * scale / 100.0;
    result = vectorLevel(levels, coefs, reference);
    status = overloadOffset >= 0 && u32At(raw, overloadOffset, recordBytes) != 0;
}

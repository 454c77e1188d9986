#include "parsers/models/UnitFileParser_RPMSeqConvFunc.hpp"

#include <cmath>

#include "parsers/PayloadReader.hpp"
#include "parsers/RawRecordWords.hpp"

double UnitFileParser_RPMSeqConvFunc::rpmFromWords(std::uint16_t low, std::uint16_t high) {
    const std::uint32_t m =
        (static_cast<std::uint32_t>(high & 0x7F) << 16) | (static_cast<std::uint32_t>(low & 0x7FFF) << 1);
    if (m == 0)
        return 0.0;
    const int e = ((high >> 8) & 0x7F) - 87;
    return 60.0 / (std::ldexp(1.0, e) * m);
}

void UnitFileParser_RPMSeqConvFunc::convert(const char* raw, const SeqInfo&, RPMSingleResult& result,
                                            bool& status, const DateTimeSpan&, const DateTimeSpan&) const {
    const char* p = raw + ofsInRec;
    result.value = rpmFromWords(raw_record::u16(p), raw_record::u16(p + 2));
    status = false;
}

void UnitFileParser_RPMSeqConvFunc::readFigures(PayloadReader& r, RPMResults& out) {
    for (double* figure : {&out.rpm_temp, &out.rpm_max, &out.rpm_min}) {
        const std::uint16_t low = r.u16();
        *figure = rpmFromWords(low, r.u16());
    }
}

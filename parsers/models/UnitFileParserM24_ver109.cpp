#include "parsers/models/UnitFileParserM24_ver109.hpp"

#include "core/types/SettingsInfo.hpp"

namespace {

// A time of day as hours in the high byte and minutes in the low byte.
DateTimeSpan hoursAndMinutes(std::uint16_t w) {
    return DateTimeSpan(std::int64_t{60000} * (60 * (w >> 8) + (w & 0xFF)));
}

}  // namespace

void UnitFileParserM24_ver109::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24_ver102::readSetupExtension(r);
    MeasureInfo& m = *measureInfo;
    // A repeated record 4 describes the pauses anew.
    m.pauseInfo.pauses.clear();
    r.seek(78);
    for (std::int32_t n = 1; n <= 5; ++n) {
        PauseInfo::SinglePause& p = m.pauseInfo.pauses.emplace_back();
        p.no = n;
        p.enabled = r.u16() != 0;
        p.start = hoursAndMinutes(r.u16());
        p.stop = hoursAndMinutes(r.u16());
    }
    m.featuresMask |= MeasureInfo::pauseInfoBit;
}

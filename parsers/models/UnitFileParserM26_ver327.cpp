#include "parsers/models/UnitFileParserM26_ver327.hpp"

#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFileSequence.hpp"

void UnitFileParserM26_ver327::readMeasureInfoTail(PayloadReader& r) {
    UnitFileParserM26_ver326::readMeasureInfoTail(r);
    r.seek(78);
    ForceInfo& f = measureInfo->forceInfo;
    f.flplusThreshold = Int100::fromRaw(std::int32_t{r.i16()} * 100);
    f.featuresMask |= ForceInfo::flplusThresholdBit;
}

void UnitFileParserM26_ver327::readForceResultsTail(PayloadReader& r, ForceResults& f) {
    UnitFileParserM26_ver326::readForceResultsTail(r, f);
    r.seek(8);
    const std::uint32_t count = r.u32();
    const std::int64_t seconds = singleFileMeasureTime(*file).span / 1000;
    // Events per second in percent, rounded to hundredths; none without a whole second measured.
    f.flplus = seconds == 0 ? Perc100() : Perc100(std::int64_t{count} * 100.0 / static_cast<double>(seconds));
    f.mask |= ForceResults::flplusBit;
}

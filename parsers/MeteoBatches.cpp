#include "parsers/MeteoBatches.hpp"

#include <algorithm>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFuncHail.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFuncRain.hpp"

namespace {

constexpr std::uint32_t rainMask = 0x1000;
constexpr std::uint32_t rainMask2 = 0x6000;
constexpr std::uint32_t hailMask = 0x8000;
constexpr std::uint32_t hailMask2 = 0x30000;
constexpr std::uint32_t precipitationRecordBytes = 10;

}  // namespace

bool isM40Unit(const UnitInfo& unit) {
    const auto m40 = instrument_models::code(L"M40");
    return m40 && GetUnitModelNumber(unit.unitType, unit.unitSubType) == *m40;
}

void fitMeteoAxis(SeqCommon& meteoAxis, const SeqCommon& timeAxis, bool isM40, DateTimeSpan intTime) {
    if (!isM40 && intTime.span < 1)
        meteoAxis.reset();
    const DateTimeSpan start = timeAxis.getStartTime();
    if (meteoAxis.getPeriodsCount() > 0 && meteoAxis.getStartTime() > start) {
        const DateTimeSpan d = meteoAxis.getStartTime() - start;
        // Rebuilt behind the new first period, so that the duration covers it.
        SeqCommon fitted;
        fitted.addPeriod(SeqPeriod(start, d, 0, 0, 0, d));
        for (const SeqPeriod& p : meteoAxis.getPeriods())
            fitted.addPeriod(p);
        fitted.recomputeDuration();
        meteoAxis = fitted;
    }
    meteoAxis.setDuration(timeAxis.getDuration(), false);
}

void closeBlockRefOverlaps(std::vector<BlockRef>& refs) {
    for (std::size_t i = 1; i < refs.size(); ++i) {
        const std::int64_t end = refs[i - 1].startTime + refs[i - 1].length;
        if (refs[i].startTime < end)
            refs[i].startTime = end;
    }
}

std::vector<MeteoBatch> meteoBatches(const MeteoBatchSources& s, MeteoBatch::ConvFuncPtr meteoConv) {
    std::vector<MeteoBatch> out;
    auto add = [&](std::vector<BlockRef>* refs, std::uint32_t mask, std::uint32_t bytes,
                   MeteoBatch::ConvFuncPtr conv, bool rainMarker) {
        if (refs && !refs->empty())
            out.push_back(MeteoBatch{refs, mask, bytes, std::move(conv), rainMarker});
    };
    const std::uint32_t mask = s.meteoMissingMask > 0 ? s.meteoMask & ~s.meteoMissingMask : s.meteoMask;
    add(s.meteoRefs, mask, s.meteoRecordBytes, std::move(meteoConv), false);
    add(s.rainRefs, rainMask, precipitationRecordBytes,
        std::make_shared<UnitFileParser_MeteoSeqConvFuncRain>(0), false);
    add(s.rainRefs2, rainMask2, precipitationRecordBytes,
        std::make_shared<UnitFileParser_MeteoSeqConvFuncRain>(0), true);
    add(s.hailRefs, hailMask, precipitationRecordBytes,
        std::make_shared<UnitFileParser_MeteoSeqConvFuncHail>(0), false);
    add(s.hailRefs2, hailMask2, precipitationRecordBytes,
        std::make_shared<UnitFileParser_MeteoSeqConvFuncHail>(0), false);
    return out;
}

// Closing steps of a logger body that build sequences beside the logger's own: the summary-results
// axis, meteo, system checks, GPS and kurtosis, and the cut of gaps out of the other sequences.

#include <algorithm>

#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/MeteoBatches.hpp"
#include "parsers/SRTimeAxis.hpp"
#include "parsers/UnitFileParser.hpp"

namespace {

std::vector<DateTimeSpan> toSpans(const RangeList& ranges) {
    std::vector<DateTimeSpan> out;
    out.reserve(ranges.size());
    for (std::int64_t t : ranges)
        out.emplace_back(t);
    return out;
}

}  // namespace

// The markers of summary results lie on the cycles that hold the first record kind of the first cycle.
void LoggerBodyReader::closeSRAxis(Body&, SeqCommon& srAxisCopy) {
    if (!srCycles.empty() && !srCycles.front().records.empty())
        buildSRTimeAxis(srCycles, srCycles.front().records.front().key, srAxisCopy);
}

void LoggerBodyReader::closeMeteoGpsAndChecks(Body& b) {
    UnitFileParser& p = parser_;
    const bool m40 = isM40Unit(p.settings->unitInfo);
    RangeList gaps = breakRanges;
    gaps.insert(gaps.end(), pauseRanges.begin(), pauseRanges.end());

    // Meteo markers' axis, fitted to the logger axis.
    if (b.meteoAxis) {
        SeqCommon& meteo = *b.meteoAxis;
        fitMeteoAxis(meteo, *b.timeAxis, m40, b.intTime);
        if (m40 && meteo.getRecsCount() > 0 && !gaps.empty())
            meteo.cut(toSpans(gaps), p.state.meteoRecordBytes, SeqCommon::cutKeepTimeline, true);
        if (meteo.getRecsCount() > 0) {
            createLoggerMeteoSequence();
            createRainMarkerFromMeteo();
        }
    }

    // Meteo, rain and hail blocks.
    MeteoBatchSources sources{&meteoRefs,
                              &rainRefs,
                              &rainRefs2,
                              &hailRefs,
                              &hailRefs2,
                              p.state.meteoMask,
                              p.state.meteoMissingMask,
                              p.state.meteoRecordBytes};
    for (MeteoBatch& batch : meteoBatches(sources, meteoRefs.empty() ? nullptr : p.createMeteoConvFunc())) {
        closeBlockRefOverlaps(*batch.refs);
        addMeteoRecords(*batch.refs, batch.mask, batch.recordBytes, batch.conv);
        if (batch.feedsRainMarker)
            addRainMarker(*batch.refs);
    }

    if (!sysCheckPassRanges.empty() || !sysCheckFailRanges.empty())
        createSystemCheckSequence(sysCheckPassRanges, sysCheckFailRanges, sysCheckPassParams,
                                  sysCheckFailParams);

    // GPS fixes: the axis starts at 1 and lasts as long as the logger axis.
    startGps(b);
    gpsAxis.normalizeStart();
    gpsAxis.recomputeDuration();
    gpsAxis.setDuration(b.timeAxis->getDuration(), false);
    if (gpsAxis.getRecsCount() > 0 && gpsFieldMask != 0)
        createGPSSequence(gpsAxis, gpsFieldMask,
                          static_cast<std::uint16_t>(std::min<std::uint32_t>(gpsRecordBytes, 0xFFFF)));
    gpsStarted_ = false;
    lastGpsPos_.reset();

    if (!kurtosisRefs.empty())
        addKurtosisRecords(kurtosisRefs);
}

void LoggerBodyReader::closeGapsAndAxes(Body& b, const RangeList& gaps) {
    Results& results = *parser_.results;
    if (!gaps.empty()) {
        if (!pauseRanges.empty())
            results.cutSRRanges(pauseRanges, SeqCommon::cutKeepTimeline, true,
                                !isM40Unit(parser_.settings->unitInfo));
        const std::vector<DateTimeSpan> spans = toSpans(gaps);
        for (auto& seq : results.gpsSequences) {
            const SequenceDataAccess* access = seq.getDataAccess();
            seq.getSeqCommon()->cut(spans, access ? access->getRecordSize() : 0u, SeqCommon::cutKeepTimeline,
                                    true);
        }
    }
    const DateTimeSpan duration = b.timeAxis->getDuration();
    if (duration.span > 0)
        results.fitSRAxes(duration);
    if (b.timeAxis->getPeriodsCount() == 0) {
        DateTimeSpan step, total;
        results.getSRStepAndDuration(step, total);
        b.timeAxis->addPeriod(SeqPeriod(DateTimeSpan(1), step, 0, total.span / step.span, 0,
                                        DateTimeSpan(total.span % step.span)));
    }
    ResultsMask none;
    results.getResultsMask(none, none);
}

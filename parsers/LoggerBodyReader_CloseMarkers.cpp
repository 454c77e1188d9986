// Closing steps of a logger body that concern markers: alarms, the body's markers, the marker
// sequences of its range lists, and the merged-logger parts.

#include <algorithm>
#include <optional>

#include "core/results/Results.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/WaveNameMarkers.hpp"

namespace {

constexpr ComplexResultType::SimpleType mergedResultKind = 98;

std::vector<DateTimeSpan> spansOf(const RangeList& ranges) {
    return std::vector<DateTimeSpan>(ranges.begin(), ranges.end());
}

MarkerInfo markerOf(std::int32_t no, std::int32_t type, const RangeList& ranges, bool point = false) {
    MarkerInfo m(no, type, spansOf(ranges));
    m.pointMarker = point;
    return m;
}

}  // namespace

void LoggerBodyReader::closeAlarms(Body& b) {
    for (const auto& [markerNo, values] : alarmValues)
        closeAlarmMarkers(markerNo, values, *b.timeAxis);
}

void LoggerBodyReader::closeMarkers(Body& b, SeqCommon& dataAxis, SeqCommon& srAxisCopy,
                                    const RangeList& gaps) {
    // Broken event data is one of the body's markers (its own row below then adds nothing new).
    markers.addRanges(18, 6, eventRanges);
    addLoggerMarkers(markers, dataAxis, gaps);

    Results& results = *parser_.results;
    const SettingsInfo* settings = parser_.settings;
    SeqCommon& timeAxis = *b.timeAxis;

    auto plain = [&](const MarkerInfo& m, SeqCommon& axis) {
        if (MarkerSequence* s = results.findMarkerSequence(m.markerNo)) {
            s->addMarker(m, &axis, false);
            return s;
        }
        return results.addMarkerSequence(m, settings, &axis, false);
    };
    // By number and source: 1 time history, 2 summary results, 0 time history or unflagged.
    auto keyed = [&](const MarkerInfo& m, SeqCommon& axis, std::uint32_t source) {
        auto& list = results.markerSequences;
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const MarkerSequence& s) { return s.matches(m, source); });
        if (it != list.end()) {
            it->addMarker(m, &axis, false);
            return;
        }
        MarkerSequence* s = results.addMarkerSequence(m, settings, &axis, false);
        if (source != 0)
            s->getInfo()->resFlags |= source;
    };
    auto present = [](const RangeList& r) { return r.size() >= 2; };

    // The whole data, always; an axis that lasts nothing gives the marker no span.
    RangeList whole;
    if (dataAxis.getDuration().span > 0) {
        std::vector<DateTimeSpan> range;
        dataAxis.getTimeRange(range);
        whole = {range[0].span, range[1].span};
    }
    plain(markerOf(16, 4, whole), dataAxis);
    if (present(breakRanges))
        plain(markerOf(14, 2, breakRanges), timeAxis);
    if (present(pauseRanges))
        plain(markerOf(15, 3, pauseRanges), timeAxis);
    if (present(eventRanges))
        plain(markerOf(18, 6, eventRanges), dataAxis);
    if (!comments.empty()) {
        MarkerInfo m = markerOf(27, 15, {}, true);
        for (const auto& [key, text] : comments) {
            m.push_back(DateTimeSpan(key.first));
            m.push_back(DateTimeSpan(key.second));
            m.comments.emplace(MarkerInfo::Period(DateTimeSpan(key.first), DateTimeSpan(key.second)), text);
        }
        plain(m, timeAxis)->marker().comments = m.comments;
    }
    if (present(sysCheckPassRanges)) {
        MarkerInfo m = markerOf(34, 23, sysCheckPassRanges, true);
        m.sysCheckParams = sysCheckPassParams;
        plain(m, timeAxis)->marker().sysCheckParams = m.sysCheckParams;
    }
    if (present(sysCheckFailRanges)) {
        MarkerInfo m = markerOf(35, 24, sysCheckFailRanges, true);
        m.sysCheckParams = sysCheckFailParams;
        plain(m, timeAxis)->marker().sysCheckParams = m.sysCheckParams;
    }
    RangeList wave;
    RangeList missing;
    waveNameMarkers.getPresentRanges(wave);
    waveNameMarkers.getMissingRanges(missing);
    if (present(wave))
        plain(markerOf(33, 22, wave), dataAxis);
    if (present(missing))
        plain(markerOf(36, 25, missing, true), dataAxis);
    if (present(loggerMarkerSets.highVibration))
        plain(markerOf(28, 16, loggerMarkerSets.highVibration, true), dataAxis);
    if (present(loggerMarkerSets.noMotion))
        plain(markerOf(40, 29, loggerMarkerSets.noMotion), dataAxis);

    auto overloadNo = [](std::uint32_t key) { return static_cast<std::int32_t>(256 + (key & 0xFF)); };
    auto underrangeNo = [](std::uint32_t key) {
        return static_cast<std::int32_t>(512 + ((key >> 16) & 0xF) * 16 + (key & 0xF));
    };
    for (const auto& [key, ranges] : loggerMarkerSets.overloads)
        if (present(ranges))
            keyed(markerOf(overloadNo(key), overloadNo(key), ranges), timeAxis, 0);
    for (const auto& [key, ranges] : loggerMarkerSets.underranges)
        if (present(ranges))
            keyed(markerOf(underrangeNo(key), underrangeNo(key), ranges), srAxisCopy, 0);
    for (const auto& [key, ranges] : srMarkerSets.overloads)
        if (present(ranges))
            keyed(markerOf(overloadNo(key), overloadNo(key), ranges), srAxisCopy, 2);
    for (const auto& [key, ranges] : srMarkerSets.underranges)
        if (present(ranges))
            keyed(markerOf(underrangeNo(key), underrangeNo(key), ranges), srAxisCopy, 2);
    if (present(loggerMarkerSets.forceUnderrange))
        keyed(markerOf(37, 26, loggerMarkerSets.forceUnderrange), timeAxis, 1);
    if (present(srMarkerSets.forceUnderrange))
        keyed(markerOf(37, 26, srMarkerSets.forceUnderrange), srAxisCopy, 2);
}

void LoggerBodyReader::closeMergedLogger(Body&) {
    if (mergedPeriods.empty())
        return;
    std::list<MergedSequence>& list = parser_.results->mergedSequences;
    if (list.empty()) {
        MergedSeqInfo info(SeqInfo(SeqInfo::channelLevel, ComplexResultType(mergedResultKind, 0, 0),
                                   parser_.settings, nullptr, nullptr, false));
        info.mask = 3;
        list.emplace_back(info);
    }
    for (const auto& [period, part] : mergedPeriods)
        list.back().addPart(part, period, false);
}

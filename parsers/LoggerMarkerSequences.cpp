// Marker sequences of a logger body: the markers the body switched on and off, the rain marker from
// meteo data, the end of alarm occurrences, the summary-results cycles' overload and under-range
// ranges, and what a continued body takes up of the markers its earlier parts made.

#include <algorithm>

#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/UnitFileParser_CreateMeteoRainMarkerFunc.hpp"

namespace {

constexpr std::int32_t rainMarkerNo = 29;
constexpr std::int32_t rainMarkerType = 18;
constexpr std::uint32_t rainValueBit = 0x400;
constexpr std::uint32_t summaryResultsFlag = 2;
constexpr std::uint32_t timeHistoryFlag = 1;

// A cycle's range joins the one before when it starts at most 1 ms after that one's end.
void addCycleRange(RangeList& list, std::int64_t start, std::int64_t end) {
    if (!list.empty() && start <= list.back() + 1) {
        list.back() = std::max(list.back(), end);
        return;
    }
    list.push_back(start);
    list.push_back(end);
}

void appendRanges(RangeList& out, const std::vector<DateTimeSpan>& ranges) {
    for (DateTimeSpan t : ranges)
        out.push_back(t.span);
}

}  // namespace

void LoggerBodyReader::addLoggerMarkers(const MarkersManager& list, const SeqCommon& axis, const RangeList&) {
    Results& results = *parser_.results;
    for (const MarkerInfo& m : list) {
        if (MarkerSequence* s = results.findMarkerSequence(m.markerNo))
            s->addMarker(m, &axis, false);
        else
            results.addMarkerSequence(m, parser_.settings, &axis, false);
    }
    results.getResultsMask(ResultsMask(), ResultsMask());
}

void LoggerBodyReader::createRainMarkerFromMeteo() {
    Results& results = *parser_.results;
    const auto seq = std::find_if(results.meteoSequences.begin(), results.meteoSequences.end(),
                                  [](auto& s) { return (s.getInfo()->meteoResMask & rainValueBit) != 0; });
    if (seq == results.meteoSequences.end())
        return;
    UnitFileParser_CreateMeteoRainMarkerFunc rain;
    const std::int64_t count = seq->getSeqCommon()->getRecsCount();
    seq->readRecordRange(0, count, &rain, nullptr, seq->getDataParams());
    joinNearRanges(rain.range);
    if (rain.range.empty())
        return;
    const MarkerInfo m(rainMarkerNo, rainMarkerType, rain.range);
    const SeqCommon* loggerAxis = parser_.file->timeAxes[0].axis.get();
    if (MarkerSequence* s = results.findMarkerSequence(rainMarkerNo))
        s->addMarker(m, loggerAxis, false);
    else
        results.addMarkerSequence(m, parser_.settings, loggerAxis, false);
}

void LoggerBodyReader::addRainMarker(const std::vector<BlockRef>& list) {
    std::vector<DateTimeSpan> ranges;
    for (const BlockRef& r : list) {
        ranges.emplace_back(r.startTime);
        ranges.emplace_back(r.startTime + r.length - 1);
    }
    MarkerInfo m(rainMarkerNo, rainMarkerType, ranges);
    Results& results = *parser_.results;
    const SeqCommon* loggerAxis = parser_.file->timeAxes[0].axis.get();
    const auto seq =
        std::find_if(results.markerSequences.begin(), results.markerSequences.end(),
                     [](const MarkerSequence& s) { return s.marker().markerType == rainMarkerType; });
    if (seq == results.markerSequences.end()) {
        results.addMarkerSequence(m, parser_.settings, loggerAxis, false);
        return;
    }
    seq->marker().forEachSpan([&](DateTimeSpan b, DateTimeSpan e) { m.add(b, e); });
    seq->addMarker(m, loggerAxis, false);
}

void LoggerBodyReader::closeAlarmMarkers(std::int32_t markerNo,
                                         const std::vector<std::pair<std::int64_t, std::uint32_t>>& values,
                                         const SeqCommon& axis) {
    const auto it = markers.MarkersManager::find(markerNo);
    if (it == markers.end())
        return;
    MarkerInfo& m = *it;
    const std::int64_t intTime = parser_.measureInfo->intTimeInfo.intTime.span;
    std::vector<DateTimeSpan> spans(m.begin(), m.end());
    bool changed = false;
    for (const auto& [time, value] : values) {
        // The occurrence is the span the pulse left, ending at the reported time.
        for (std::size_t i = 0; i + 1 < spans.size(); i += 2) {
            if (spans[i].span > time || spans[i + 1].span < time)
                continue;
            std::optional<std::int64_t> end;
            const auto cycle = std::find_if(srCycles.begin(), srCycles.end(),
                                            [no = value](const SRCycle& c) { return c.cycleNo == no; });
            if (cycle != srCycles.end())
                end = cycle->endTime() - 1;
            else if (axis.getPeriodsCount() > 0 && intTime > 0)
                end = spans[i].span + static_cast<std::int64_t>(value) * intTime - 1;
            if (end) {
                spans[i + 1] = DateTimeSpan(std::max(*end, spans[i].span));
                changed = true;
            }
            break;
        }
    }
    if (!changed)
        return;
    // Lengthened occurrences may now reach the next ones.
    m.clear();
    for (std::size_t i = 0; i + 1 < spans.size(); i += 2)
        m.add(spans[i], spans[i + 1]);
}

void LoggerBodyReader::collectSRMarkerRanges(std::int64_t, std::int64_t start, std::int64_t last,
                                             LoggerMarkerSets& sets) {
    const bool dose = parser_.measureInfo->isDoseMeasurement(parser_.settings->unitInfo);
    bool force = false;
    std::uint32_t i = 0;
    for (ChannelResults& channel : parser_.results->channelResults) {
        const ChannelInfo* info = channel.getInfo()->channelInfo;
        // A dose measurement is judged by its dose results alone, whatever the channel.
        const bool vib = !dose && info && info->mode == ChannelInfo::vibrationMode;
        const bool slm = !dose && !vib;
        bool overload = false;
        std::uint32_t j = 0;
        for (ProfileResults& p : channel.profileResults) {
            // The cycle's own copies when the reader kept them (a profile without a copy reports
            // nothing), else the results as they stand.
            SRCycleMeter m{p.slmResults.overloadTime,       p.vlmResults.overloadTime,
                           p.doseMeterResults.overloadTime, p.slmResults.underrange,
                           p.vlmResults.underrange,         p.doseMeterResults.underrange,
                           p.vlmResults.forceUnderrange};
            if (!srCycleMeters.empty()) {
                const auto it = srCycleMeters.find({i, j});
                m = it != srCycleMeters.end() ? it->second : SRCycleMeter{};
            }
            if (!overload)
                overload = (slm && m.slmOverload.span > 0) || (dose && m.doseOverload.span > 0) ||
                           (vib && m.vlmOverload.span > 0);
            const bool under = (slm && m.slmUnder) || (dose && m.doseUnder) || (vib && m.vlmUnder);
            if (under)
                addCycleRange(sets.underranges[((i & 0xFFFF) << 16) | (j & 0xFFFF)], start, last);
            if (!force)
                force = p.resultsMask.test(1) && m.forceUnderrange.value_or(false);
            ++j;
        }
        if (overload)
            addCycleRange(sets.overloads[i], start, last);
        ++i;
    }
    if (force)
        addCycleRange(sets.forceUnderrange, start, last);
}

void LoggerBodyReader::takeOverMarkers() {
    for (MarkerSequence& s : parser_.results->markerSequences)
        markers.mergeFrom(s);

    struct Source {
        std::int32_t markerNo;
        RangeList* ranges;
    };
    const Source sources[] = {{15, &pauseRanges},
                              {14, &breakRanges},
                              {27, nullptr},
                              {34, &sysCheckPassRanges},
                              {35, &sysCheckFailRanges},
                              {28, &loggerMarkerSets.highVibration},
                              {40, &loggerMarkerSets.noMotion}};
    for (const Source& src : sources) {
        MarkerSequence* s = parser_.results->findMarkerSequence(src.markerNo);
        if (!s)
            continue;
        std::vector<DateTimeSpan> ranges;
        s->getSeqCommon()->getPeriodRanges(ranges, false);
        if (src.ranges)
            appendRanges(*src.ranges, ranges);
        if (src.markerNo == 27) {
            comments.clear();
            for (const auto& [period, text] : s->marker().comments)
                comments.emplace(std::make_pair(period.first.span, period.second.span), text);
        } else if (src.markerNo == 34) {
            sysCheckPassParams = s->marker().sysCheckParams;
        } else if (src.markerNo == 35) {
            sysCheckFailParams = s->marker().sysCheckParams;
        }
    }

    for (MarkerSequence& s : parser_.results->markerSequences) {
        const std::int32_t type = s.marker().markerType;
        const std::uint32_t flags = s.getInfo()->resFlags;
        const bool fromSR = (flags & summaryResultsFlag) != 0;
        std::vector<DateTimeSpan> ranges;
        s.getSeqCommon()->getPeriodRanges(ranges, false);
        if (type >= 256 && type <= 511) {
            const auto key = static_cast<std::uint32_t>(type & 0xFF);
            appendRanges((fromSR ? srMarkerSets : loggerMarkerSets).overloads[key], ranges);
        } else if (type >= 512 && type <= 767) {
            const auto key = static_cast<std::uint32_t>((((type >> 4) & 0xF) << 16) | (type & 0xF));
            appendRanges((fromSR ? srMarkerSets : loggerMarkerSets).underranges[key], ranges);
        } else if (type == 26) {
            appendRanges((flags & timeHistoryFlag) != 0 ? loggerMarkerSets.forceUnderrange
                                                        : srMarkerSets.forceUnderrange,
                         ranges);
        }
    }
}

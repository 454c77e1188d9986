// The session's common time axes, its user markers and its reference curves.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>

#include "core/base/FixedPoint.hpp"
#include "core/base/ResString.hpp"
#include "core/base/UserServices.hpp"
#include "core/results/MarkerSequence.hpp"
#include "core/types/MarkerInfo.hpp"
#include "core/types/MarkerSeqInfo.hpp"
#include "documents/SessionApp.hpp"
#include "documents/SessionCalculatedResults.hpp"
#include "documents/SessionTimeAxes.hpp"
#include "documents/VeltramondDoc.hpp"

namespace {

constexpr std::int32_t markerSimpleType = 61;
// Marker flag of a marker cut into periods.
constexpr std::int32_t periodMarkerFlag = 2;
constexpr std::int32_t curveSimpleType = 4;
constexpr std::int32_t noiseRatingType = 16412;
constexpr std::int32_t noiseCriterionType = 16414;
// The spectrum kinds of the 1/1, 1/3, 1/6 and 1/12 octave layouts that get per-level results.
constexpr std::array<std::int32_t, 4> levelResultKinds = {4, 6, 28, 33};

bool holdsOctaveSpectra(Results& results) {
    return std::any_of(results.channelResults.begin(), results.channelResults.end(),
                       [](ChannelResults& c) { return !c.getOctaveResList(0).empty(); });
}

bool holdsCurve(const Results& results, std::int32_t complexType) {
    return std::any_of(results.calcOctaveResultsList.begin(), results.calcOctaveResultsList.end(),
                       [&](const auto& r) { return r.seqInfo.resultType.getComplexType() == complexType; });
}

void addCurves(Results& results, const std::vector<ReferenceCurve>& curves, std::int32_t complexType) {
    for (const ReferenceCurve& c : curves) {
        CalcResult<OctaveResults> r;
        r.seqInfo.resultType = ComplexResultType(curveSimpleType, complexType);
        r.seqInfo.resSubType = c.number;
        std::vector<Db100> bands;
        for (double v : c.values)
            bands.emplace_back(v);
        r.setOctaves(bands);
        OctaveFreqInfo layout = r.getOctFreqInfo();
        layout.setLowestFreq(c.firstBandHz);
        r.setOctFreqInfo(layout);
        results.calcOctaveResultsList.push_back(std::move(r));
    }
}

}  // namespace

CVeltramondDoc::TimeAxisManager* CVeltramondDoc::getTimeAxisManager() {
    SingleFile* current = getCurrentFile();
    return current ? &current->timeAxes : nullptr;
}

void CVeltramondDoc::AddMarker(const std::vector<double>& times, const MarkerDescription& description,
                               bool notify, const FuncParams* extra) {
    const SettingsInfo* settings = nullptr;
    Results* results = getResults(&settings);
    if (!results || !getTimeAxisManager() || times.size() < 2)
        return;
    const TimeRange ranges =
        newMarkerRanges(times, description, m_seqCommon.getMinStep().GetTotalMilliseconds());
    if (ranges.empty())
        return;
    // User markers take the next number after every marker the session holds.
    std::int32_t number = 1;
    for (const MarkerSequence& m : results->markerSequences)
        number = std::max(number, m.marker().markerNo + 1);
    MarkerInfo marker(number, markerSimpleType, ranges);
    if (!description.name.empty())
        marker.markerName = description.name;
    if (description.period)
        marker.flags |= periodMarkerFlag;
    marker.predefinedColor = description.predefinedColor;
    marker.pointMarker = description.kind == MarkerDescription::pointMarkerKind;
    MarkerSequence* sequence = results->addMarkerSequence(marker, settings, &m_seqCommon, false);
    if (sequence) {
        sequence->marker().pointMarker = marker.pointMarker;
        if (extra)
            sequence->funcParams = *extra;
        if (notify)
            NotifyResultsChanged();
    }
    markEdited();
}

bool CVeltramondDoc::HasCalculatedResults(bool markersOnly) {
    Results* results = getResults();
    return sessionApp().hasMainWindow() && results && hasLatestCalculated(*results, markersOnly);
}

void CVeltramondDoc::NotifyResultsChanged() {
    refreshViews();
}

void CVeltramondDoc::addLevelResults() {
    const SettingsInfo* settings = nullptr;
    Results* results = getResults(&settings);
    if (!results)
        return;
    results->getResultsMask(ResultsMask(), ResultsMask());
    // Spectra belong to the channel records here, so their masks say which spectra were measured or
    // calculated: results, calculated results, sequences and calculated sequences of each layout.
    ResultsMask spectra;
    for (const ChannelResults& c : results->channelResults)
        spectra |= c.resultsMask;
    const auto holds = [&](std::size_t layout, std::initializer_list<std::size_t> firstBits) {
        return std::any_of(firstBits.begin(), firstBits.end(),
                           [&](std::size_t bit) { return spectra.test(bit + layout); });
    };
    bool anySpectra = false;
    for (std::size_t layout = 0; layout < levelResultKinds.size(); ++layout)
        anySpectra = anySpectra || holds(layout, {128, 512, 385, 642});
    if (!anySpectra)
        return;
    const auto step = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(m_nLevelStep, 1, std::numeric_limits<std::int32_t>::max()));
    // The contours go with the spectrum sequences of a layout.
    for (std::size_t layout = 0; layout < levelResultKinds.size(); ++layout)
        if (holds(layout, {385, 642}))
            results->addElcGrid(levelResultKinds[layout], m_levels, settings, step);
}

void CVeltramondDoc::addNoiseRatingCurves() {
    Results* results = getResults();
    if (!results || !holdsOctaveSpectra(*results) || holdsCurve(*results, noiseRatingType))
        return;
    addCurves(*results, noiseRatingCurves(), noiseRatingType);
}

void CVeltramondDoc::addNoiseCriterionCurves(bool replace) {
    Results* results = getResults();
    if (!results || !holdsOctaveSpectra(*results))
        return;
    if (holdsCurve(*results, noiseCriterionType)) {
        if (!replace)
            return;
        results->calcOctaveResultsList.remove_if(
            [](const auto& r) { return r.seqInfo.resultType.getComplexType() == noiseCriterionType; });
    }
    addCurves(*results, noiseCriterionCurves(sessionApp().options().curveBand == 1), noiseCriterionType);
}

void CVeltramondDoc::changeMarkerRanges(const MarkerSeqInfo& info, const std::vector<double>& times,
                                        bool add) {
    Results* results = getResults();
    if (!results)
        return;
    MarkerSequence* sequence = results->findMarkerSequence(info.getMarkerInfo().markerNo);
    if (!sequence)
        return;
    const TimeRange ranges = markerRangesOf(times);
    MarkerInfo marker = sequence->marker();
    if (add)
        marker.addAll(ranges);
    else
        marker.subtractAll(ranges);
    sequence->setMarker(marker, &m_seqCommon, false);
    markEdited();
}

void CVeltramondDoc::AddMarkerRangesByKey(std::int32_t markerNo, const std::vector<double>& times) {
    Results* results = getResults();
    if (!results)
        return;
    if (MarkerSequence* sequence = results->findMarkerSequence(markerNo))
        AddMarkerRanges(*sequence->getInfo(), times);
}

void CVeltramondDoc::AddMarkerRanges(const MarkerSeqInfo& info, const std::vector<double>& times) {
    changeMarkerRanges(info, times, true);
}

void CVeltramondDoc::RemoveMarkerRanges(const MarkerSeqInfo& info, const std::vector<double>& times) {
    changeMarkerRanges(info, times, false);
}

bool CVeltramondDoc::HasMarkerResult(std::int32_t markerNo) {
    Results* results = getResults();
    return results && results->findMarkerSequence(markerNo) != nullptr;
}

bool CVeltramondDoc::isDeletableCalculated(const SeqInfo& info, bool keepMarkers) {
    if (info.resultType.getSimpleType() != markerSimpleType)
        return true;
    // Markers the instrument wrote (sub-type 19) are never deleted here.
    return !keepMarkers && info.resSubType != 19;
}

namespace {

MessageAnswer ask(std::wstring_view text, MessageButtons buttons = MessageButtons::yesNo) {
    MessageOptions options;
    options.icon = MessageIcon::question;
    options.buttons = buttons;
    return showMessage(text, options);
}

}  // namespace

void CVeltramondDoc::afterRemoval() {
    NotifyResultsChanged();
    SetModifiedFlag(true);
    refreshViews();
}

bool CVeltramondDoc::RemoveEmptyMarker(const MarkerSeqInfo& info) {
    Results* results = getResults();
    if (!results)
        return false;
    MarkerSequence* sequence = results->findMarkerSequence(info.getMarkerInfo().markerNo);
    if (!sequence)
        return false;
    const std::wstring name = sequence->marker().getName(sequence->getInfo(), {});
    if (ask(FormatArgs(5353, name)) != MessageAnswer::yes)
        return false;
    results->markerSequences.remove_if([&](const MarkerSequence& m) { return &m == sequence; });
    SetModifiedFlag(true);
    refreshViews();
    return true;
}

bool CVeltramondDoc::RemoveLatestCalculated() {
    Results* results = getResults();
    if (!results || !sessionApp().hasMainWindow())
        return false;
    if (ask(LoadResString(2739)) != MessageAnswer::yes)
        return false;
    const std::set<SeqInfo> latest = results->latestCalcSeqInfos;
    for (const SeqInfo& info : latest)
        removeSessionResult(*results, info);
    results->latestCalcSeqInfos.clear();
    afterRemoval();
    return true;
}

bool CVeltramondDoc::DeleteCalculatedResult(const SeqInfo* info, bool askFirst) {
    Results* results = getResults();
    if (!info || !results || !sessionApp().hasMainWindow() || !isDeletableCalculated(*info, false))
        return false;
    if (askFirst && ask(FormatArgs(7082, info->getName({}))) != MessageAnswer::yes)
        return false;
    removeSessionResult(*results, *info);
    afterRemoval();
    return true;
}

bool CVeltramondDoc::DeleteCalculatedResults(const std::vector<const SeqInfo*>& infos, bool askFirst,
                                             bool keepMarkers) {
    Results* results = getResults();
    if (!results || !sessionApp().hasMainWindow())
        return false;
    if (askFirst && ask(LoadResString(7983)) != MessageAnswer::yes)
        return false;
    bool any = false;
    for (const SeqInfo* info : infos)
        if (info) {
            any = true;
            if (isDeletableCalculated(*info, keepMarkers))
                removeSessionResult(*results, *info);
        }
    if (any)
        afterRemoval();
    return true;
}

void CVeltramondDoc::OnFileSave() {
    if (!canSaveToProject())
        return;
    if (vm::platform::Document* project = sessionApp().projectDocument()) {
        const std::wstring path = project->GetPathName();
        project->DoSave(path.empty() ? std::nullopt : std::optional<std::wstring>(path));
    }
}

void CVeltramondDoc::OnFileSaveAs() {
    if (!canSaveToProject())
        return;
    if (vm::platform::Document* project = sessionApp().projectDocument())
        project->DoSave(std::nullopt);
}

void CVeltramondDoc::applySettingsToSequence(SeqInfo& info) {
    if (isBound()) {
        applySourceSettings(info);
        return;
    }
    const SettingsInfo* settings = nullptr;
    getResults(&settings);
    if (settings)
        info.attachSettings(settings, false);
}

// The session's common time axes, deleting logger blocks from the session's data and going back to
// the data as read, and the views' aggregation of the time step.

#include <algorithm>

#include "core/base/ResString.hpp"
#include "core/results/ResultsAggregation.hpp"
#include "core/results/ResultsUnedited.hpp"
#include "documents/ResultsView.hpp"
#include "documents/SessionTimeAxes.hpp"
#include "documents/VeltramondDoc.hpp"

namespace {

// The deletion's progress on the dialog; the dialog's cancel or the worker's stop cancels it.
class DialogDeleteProgress : public DeleteProgress {
public:
    DialogDeleteProgress(CProgressDlg& dialog, std::stop_token stop)
        : dialog_(dialog), stop_(std::move(stop)) {}
    bool setPos(int percent) override {
        dialog_.setPos(percent);
        return !stop_.stop_requested() && dialog_.showProgress();
    }

private:
    CProgressDlg& dialog_;
    std::stop_token stop_;
};

}  // namespace

bool CVeltramondDoc::computeTimeAxes(unsigned flags) {
    const SettingsInfo* settings = nullptr;
    SingleFile* file = nullptr;
    Results* results = getResults(&settings, &file);
    if (!results || !file || !settings)
        return false;
    const std::int64_t oldStep = m_seqCommon.getMinStep().GetTotalMilliseconds();
    // The aggregated step to keep (0: no aggregation).
    const std::int64_t aggregatedStep = m_nAggregation > 1 ? m_nAggregation * oldStep : 0;

    SessionAxesSource source;
    source.multiFile = isMultiFile();
    std::vector<const SeqCommon*> main;
    std::vector<const SeqCommon*> others;
    // The current file's axes: a group's reference file when the session holds several files.
    for (std::size_t i = 0; i < SingleFile::timeAxisCount; ++i)
        if (const SeqCommon* axis = file->timeAxes[i].axis.get()) {
            (i == 0 ? main : others).push_back(axis);
            source.axes.push_back(axis);
        }
    source.firstSteps = distinctSteps(main);
    source.secondSteps = distinctSteps(others);
    source.loggerStep = settings->measureInfo.bufStep.GetTotalMilliseconds();
    if (source.loggerStep <= 0)
        source.resultsStep = computeCommonStep(*results).GetTotalMilliseconds();

    double ratio = 1.0;
    const std::optional<std::int64_t> step = sessionStepOf(source, ratio);
    if (!step)
        return false;
    if ((flags & 1) && *step != oldStep)
        resetAggregation(*results, true, false);

    SeqCommon common;
    SeqCommon common1s;
    buildSessionAxis(source.axes, *step, common);
    buildSessionAxis(source.axes, 1000, common1s);
    m_seqCommon = std::move(common);
    m_seqCommon1s = std::move(common1s);
    m_dStepRatio = ratio;

    const std::int64_t newStep = m_seqCommon.getMinStep().GetTotalMilliseconds();
    if (aggregatedStep > 0 && newStep > 0)
        m_nAggregation = aggregationFor(aggregatedStep, newStep);
    if ((flags & 1) && *step == oldStep)
        takeCommonAxes(*results, m_seqCommon, m_seqCommon1s);
    return true;
}

bool CVeltramondDoc::RebuildTimeAxes(unsigned flags) {
    SingleFile* file = nullptr;
    Results* results = getResults(nullptr, &file);
    if (!(flags & 1) && results)
        resetAggregation(*results, true, false);
    // A project view without opened files: its data are laid out at the step its results share.
    if (isBound() && hasNoOpenSourceFiles() && results && file && file->timeAxes[0].axis) {
        const DateTimeSpan step = computeCommonStep(*results);
        SeqCommon& axis = *file->timeAxes[0].axis;
        const DateTimeSpan duration = axis.getDuration();
        if (step.span > 0) {
            file->settInfo.measureInfo.bufStep = step;
            axis.reset();
            axis.addPeriod(SeqPeriod(DateTimeSpan(1), step, 0, duration.span / step.span, 0, DateTimeSpan()));
        }
    }
    return computeTimeAxes(flags);
}

std::vector<CResultsViewSeq*> CVeltramondDoc::sequenceViews() {
    std::vector<CResultsViewSeq*> views;
    for (CResultsView* view : listResultsViews(*this))
        if (auto* seq = dynamic_cast<CResultsViewSeq*>(view))
            views.push_back(seq);
    return views;
}

std::int32_t CVeltramondDoc::firstSequenceViewValue() {
    const std::vector<CResultsViewSeq*> views = sequenceViews();
    return views.empty() ? -1 : views.front()->QueryViewValue();
}

void CVeltramondDoc::setAggregation(std::int64_t multiplier, bool flag, std::int32_t context,
                                    CResultsView* sender) {
    // The sending view's time, so that the views stay where it was.
    std::optional<DateTimeSpan> time;
    if (auto* seq = dynamic_cast<CResultsViewSeq*>(sender)) {
        DateTimeSpan t;
        if (seq->QueryLoggerTime(t))
            time = t;
    }
    m_nAggregation = std::max<std::int64_t>(multiplier, 1);
    if (Results* results = getResults())
        applyAggregation(*results, context, m_seqCommon, m_seqCommon1s, m_nAggregation);
    const std::vector<CResultsViewSeq*> views = sequenceViews();
    for (CResultsViewSeq* view : views) {
        view->PrepareAggregationChange();
        view->OnAggregationChanged(m_nAggregation, flag, time, sender);
    }
    for (CResultsViewSeq* view : views)
        if (!view->RedrawAfterAggregation())
            break;
}

void CVeltramondDoc::deleteLoggerData(const TimeRange& ranges, std::int32_t mode) {
    if (ranges.size() < 2)
        return;
    for (CResultsView* view : listResultsViews(*this))
        view->OnDataChanging();
    m_deletedRanges = ranges;
    m_nDeleteMode = mode;
    m_progressDlg.setTitle(LoadResString(3469));
    m_progressDlg.setMainText(LoadResString(3612));
    m_progressDlg.setRightText(L"");

    const SettingsInfo* settings = nullptr;
    SingleFile* file = nullptr;
    Results* results = getResults(&settings, &file);
    // The axes as read are kept before the first edit, so that a restore can give them back.
    if (isBound())
        beginDataEdit();
    else if (file)
        file->keepUneditedAxes();
    if (results)
        resetAggregation(*results, true, false);
    const std::vector<CResultsViewSeq*> views = sequenceViews();
    for (CResultsViewSeq* view : views)
        view->ReleaseSequenceData();

    const int outcome = m_progressDlg.doModal([&](std::stop_token stop) {
        if (!results || !file)
            return 2;
        DialogDeleteProgress progress(m_progressDlg, std::move(stop));
        return deleteLoggerRanges(*results, m_deletedRanges, settings, file->editableAxes(), m_nDeleteMode,
                                  &progress)
                   ? 1
                   : 2;
    });
    if (outcome != 1) {
        // Nothing was deleted: the views read the data again as it was.
        UpdateAllViews(nullptr, hintDataChanged);
        return;
    }

    for (CResultsViewSeq* view : sequenceViews())
        view->OnLoggerDataDeleted(m_deletedRanges, m_nDeleteMode);
    if (isBound()) {
        endDataEdit(m_deletedRanges, m_nDeleteMode, false);
        visitResultsForView();
    }
    computeTimeAxes(0);
    results->refreshEventsAndFileNameMarkers(m_strPathName);

    // A block deleted from the start moves the measurement's start to the end of that block.
    if (mode == deleteMarkBreaksTrimEnds && m_deletedRanges.size() > 1 && m_deletedRanges[0].span < 2) {
        const DateTimeSpan d = m_deletedRanges[1];
        file->settInfo.measureInfo.measureDateTime += d;
        file->startOffset = file->startOffset.value_or(DateTimeSpan()) + d;
        shiftUncutMarkers(*results, d, file->timeAxes[0].axis.get());
        if (isBound())
            for (SingleFile* source : getOpenedSourceFiles())
                source->settInfo.measureInfo.measureDateTime += d;
    }
    if (mode != deleteMarkBreaks && mode != deleteMarkBreaksTrimEnds)
        OnTimeRangeSelected(nullptr, TimeRange{}, 0);
    markEdited();
}

void CVeltramondDoc::restoreLoggerData() {
    SingleFile* file = nullptr;
    Results* results = getResults(nullptr, &file);
    if (!results || !file)
        return;
    resetAggregation(*results, true, false);
    for (CResultsViewSeq* view : sequenceViews())
        view->ReleaseSequenceData();
    if (isBound())
        restoreUneditedData();
    else
        file->restoreUneditedAxes();
    ::restoreUneditedData(*results);
    if (file->startOffset) {
        file->settInfo.measureInfo.measureDateTime -= *file->startOffset;
        shiftUncutMarkers(*results, -*file->startOffset, file->timeAxes[0].axis.get());
        if (isBound())
            for (SingleFile* source : getOpenedSourceFiles())
                source->settInfo.measureInfo.measureDateTime -= *file->startOffset;
        file->startOffset.reset();
    }
    results->refreshEventsAndFileNameMarkers(m_strPathName);
    computeTimeAxes(0);
}

#pragma once
// The document side of the session's result views: what a session document asks of every result
// view (CResultsView) and of the views over sequences (CResultsViewSeq). The windows come with the
// user interface; here are only the operations the document calls, with the answers of a view
// that does nothing.
//
// A document finds its result views among its observers by asking them to list themselves
// (listResultsViews): a result view adds itself to the list it is handed, other observers ignore
// the request.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/TimeRange.hpp"
#include "documents/Document.hpp"
#include "documents/ViewEvents.hpp"

class CResultsView : public vm::platform::DocumentObserver, public ViewEvents {
public:
    // The hint code of the listing request; never a hint of an edit.
    static constexpr long hintListViews = -0x4C56;

    // The listing request reaches listResultsViews; every other update goes to OnViewUpdate.
    void OnUpdate(vm::platform::Document& document, vm::platform::DocumentObserver* sender, long hint,
                  const vm::platform::DocumentHint* object) final;
    virtual void OnViewUpdate(vm::platform::Document& /*document*/,
                              vm::platform::DocumentObserver* /*sender*/, long /*hint*/,
                              const vm::platform::DocumentHint* /*object*/) {}

    // Called before the session's logger data change.
    virtual void OnDataChanging() {}

    void OnCurrentTimeChanged(std::int64_t, int, int) override {}
    void OnVisibleTimeChanged(std::int64_t, int, int) override {}
    void OnClassChanged(double, int) override {}
    void OnLineChanged(int, int) override {}
    void OnFrequencyChanged(double, int) override {}
    void OnPositionChanged(std::int64_t, int, int) override {}
    void OnTimeRangeSelected(const TimeRange&, int) override {}
    void OnSecondFrequencyChanged(double, int) override {}
    bool QueryClass(double&) override { return false; }
    bool QueryLine(int&) override { return false; }
    bool QueryFrequency(double&) override { return false; }
    bool QuerySecondFrequency(double&) override { return false; }
    bool QuerySelectedTimeRange(TimeRange&) override { return false; }
    bool QueryLoggerTime(DateTimeSpan&) override { return false; }
    bool QueryVisibleTime(DateTimeSpan&) override { return false; }
    bool QueryAggregation(std::int64_t&) override { return false; }
};

// A result view over sequences of the session.
class CResultsViewSeq : public CResultsView {
public:
    // Lets go of the sequence data it reads (before the data change or are saved).
    virtual void ReleaseSequenceData() {}
    // Logger blocks were deleted: the ranges and the deletion mode.
    virtual void OnLoggerDataDeleted(const TimeRange& /*ranges*/, std::int32_t /*mode*/) {}
    // The aggregation changes: first every view prepares, then each is told the new multiplier, the
    // caller's flag, the time the sending view showed (when it had one) and the sending view.
    virtual void PrepareAggregationChange() {}
    virtual void OnAggregationChanged(std::int64_t /*multiplier*/, bool /*flag*/,
                                      std::optional<DateTimeSpan> /*time*/, CResultsView* /*sender*/) {}
    // Redraws after an aggregation change; false stops the redraw of the views after it.
    virtual bool RedrawAfterAggregation() { return true; }
    // The value the view reports to its document.
    virtual std::int32_t QueryViewValue() { return -1; }
};

// The result views among a document's observers, in the order they were added.
std::vector<CResultsView*> listResultsViews(vm::platform::Document& document);

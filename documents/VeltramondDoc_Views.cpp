// The document's side of the views' synchronisation: what one result view tells or asks goes to every
// other result view of the session, in view order.

#include "documents/ResultsView.hpp"
#include "documents/VeltramondDoc.hpp"

namespace {

// Every result view of the document but the caller.
std::vector<CResultsView*> otherViews(vm::platform::Document& document, const CResultsView* caller) {
    std::vector<CResultsView*> views = listResultsViews(document);
    std::erase(views, caller);
    return views;
}

template <class F>
void tell(vm::platform::Document& document, const CResultsView* caller, F f) {
    for (CResultsView* view : otherViews(document, caller))
        f(*view);
}

// True at the first view that answers; the views after it are not asked.
template <class F>
bool ask(vm::platform::Document& document, const CResultsView* caller, F f) {
    for (CResultsView* view : otherViews(document, caller))
        if (f(*view))
            return true;
    return false;
}

}  // namespace

void CVeltramondDoc::OnCurrentTimeChanged(CResultsView* caller, std::int64_t time, int flagA, int flagB) {
    tell(*this, caller, [&](CResultsView& view) { view.OnCurrentTimeChanged(time, flagA, flagB); });
}

void CVeltramondDoc::OnVisibleTimeChanged(CResultsView* caller, std::int64_t time, int flagA, int flagB) {
    tell(*this, caller, [&](CResultsView& view) { view.OnVisibleTimeChanged(time, flagA, flagB); });
}

void CVeltramondDoc::OnClassChanged(CResultsView* caller, double value, int flag) {
    tell(*this, caller, [&](CResultsView& view) { view.OnClassChanged(value, flag); });
}

void CVeltramondDoc::OnLineChanged(CResultsView* caller, int line, int flag) {
    tell(*this, caller, [&](CResultsView& view) { view.OnLineChanged(line, flag); });
}

void CVeltramondDoc::OnFrequencyChanged(CResultsView* caller, double frequency, int flag) {
    tell(*this, caller, [&](CResultsView& view) { view.OnFrequencyChanged(frequency, flag); });
}

void CVeltramondDoc::OnPositionChanged(CResultsView* caller, std::int64_t position, int flagA, int flagB) {
    tell(*this, caller, [&](CResultsView& view) { view.OnPositionChanged(position, flagA, flagB); });
}

void CVeltramondDoc::OnTimeRangeSelected(CResultsView* caller, const TimeRange& range, int flag) {
    tell(*this, caller, [&](CResultsView& view) { view.OnTimeRangeSelected(range, flag); });
}

void CVeltramondDoc::OnSecondFrequencyChanged(CResultsView* caller, double frequency, int flag) {
    tell(*this, caller, [&](CResultsView& view) { view.OnSecondFrequencyChanged(frequency, flag); });
}

bool CVeltramondDoc::QueryClass(CResultsView* caller, double& value) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QueryClass(value); });
}

bool CVeltramondDoc::QueryLine(CResultsView* caller, int& line) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QueryLine(line); });
}

bool CVeltramondDoc::QueryFrequency(CResultsView* caller, double& frequency) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QueryFrequency(frequency); });
}

bool CVeltramondDoc::QuerySecondFrequency(CResultsView* caller, double& frequency) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QuerySecondFrequency(frequency); });
}

bool CVeltramondDoc::QuerySelectedTimeRange(CResultsView* caller, TimeRange& range) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QuerySelectedTimeRange(range); });
}

bool CVeltramondDoc::QueryLoggerTime(CResultsView* caller, DateTimeSpan& time) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QueryLoggerTime(time); });
}

bool CVeltramondDoc::QueryVisibleTime(CResultsView* caller, DateTimeSpan& time) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QueryVisibleTime(time); });
}

bool CVeltramondDoc::QueryAggregation(CResultsView* caller, std::int64_t& multiplier) {
    return ask(*this, caller, [&](CResultsView& view) { return view.QueryAggregation(multiplier); });
}

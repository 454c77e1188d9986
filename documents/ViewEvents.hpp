#pragma once
// What the views of a session tell each other. Every result view answers the sixteen events of
// ViewEvents; a view that changes one of these states tells the session document through its
// ViewsSynchronizer side (the same sixteen operations, the calling view first), and the document
// passes the event on to every other result view of the session. The slots keep this order:
// notifications first (ignored by default), then queries (false by default).

#include <cstdint>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/TimeRange.hpp"

class CResultsView;

class ViewEvents {
public:
    virtual ~ViewEvents() = default;

    // Notifications.
    virtual void OnCurrentTimeChanged(std::int64_t time, int flagA, int flagB) = 0;
    virtual void OnVisibleTimeChanged(std::int64_t time, int flagA, int flagB) = 0;
    virtual void OnClassChanged(double value, int flag) = 0;
    virtual void OnLineChanged(int line, int flag) = 0;
    virtual void OnFrequencyChanged(double frequency, int flag) = 0;
    virtual void OnPositionChanged(std::int64_t position, int flagA, int flagB) = 0;
    virtual void OnTimeRangeSelected(const TimeRange& range, int flag) = 0;
    virtual void OnSecondFrequencyChanged(double frequency, int flag) = 0;
    // Queries: true when the view has an answer.
    virtual bool QueryClass(double& value) = 0;
    virtual bool QueryLine(int& line) = 0;
    virtual bool QueryFrequency(double& frequency) = 0;
    virtual bool QuerySecondFrequency(double& frequency) = 0;
    virtual bool QuerySelectedTimeRange(TimeRange& range) = 0;
    virtual bool QueryLoggerTime(DateTimeSpan& time) = 0;
    virtual bool QueryVisibleTime(DateTimeSpan& time) = 0;
    virtual bool QueryAggregation(std::int64_t& multiplier) = 0;
};

class ViewsSynchronizer {
public:
    virtual ~ViewsSynchronizer() = default;

    virtual void OnCurrentTimeChanged(CResultsView* caller, std::int64_t time, int flagA, int flagB) = 0;
    virtual void OnVisibleTimeChanged(CResultsView* caller, std::int64_t time, int flagA, int flagB) = 0;
    virtual void OnClassChanged(CResultsView* caller, double value, int flag) = 0;
    virtual void OnLineChanged(CResultsView* caller, int line, int flag) = 0;
    virtual void OnFrequencyChanged(CResultsView* caller, double frequency, int flag) = 0;
    virtual void OnPositionChanged(CResultsView* caller, std::int64_t position, int flagA, int flagB) = 0;
    virtual void OnTimeRangeSelected(CResultsView* caller, const TimeRange& range, int flag) = 0;
    virtual void OnSecondFrequencyChanged(CResultsView* caller, double frequency, int flag) = 0;
    virtual bool QueryClass(CResultsView* caller, double& value) = 0;
    virtual bool QueryLine(CResultsView* caller, int& line) = 0;
    virtual bool QueryFrequency(CResultsView* caller, double& frequency) = 0;
    virtual bool QuerySecondFrequency(CResultsView* caller, double& frequency) = 0;
    virtual bool QuerySelectedTimeRange(CResultsView* caller, TimeRange& range) = 0;
    virtual bool QueryLoggerTime(CResultsView* caller, DateTimeSpan& time) = 0;
    virtual bool QueryVisibleTime(CResultsView* caller, DateTimeSpan& time) = 0;
    virtual bool QueryAggregation(CResultsView* caller, std::int64_t& multiplier) = 0;
};

#pragma once
// The step arithmetic of a session's common time axes.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/storage/SeqCommon.hpp"

// The common step of several files' steps (ms): the greatest common divisor of both lists, at least
// one second; none when the first list is empty.
std::optional<std::int64_t> commonStepOf(const std::vector<std::int64_t>& first,
                                         const std::vector<std::int64_t>& second);
// `duration` rounded up to whole steps.
std::int64_t roundUpToStep(std::int64_t duration, std::int64_t step);
// The multiplier that keeps an aggregated step (ms) on a new minimum step; at least 1.
std::int64_t aggregationFor(std::int64_t aggregatedStep, std::int64_t newMinStep);
// An axis of one period from `start`, `duration` long, at `step` (both ms, step at least 1).
SeqCommon commonAxisOf(DateTimeSpan start, std::int64_t duration, std::int64_t step);

// ---- The session's common axes ---------------------------------------------------------------------
// What they are computed from: the current file's time axes and steps.
struct SessionAxesSource {
    bool multiFile = false;
    // Distinct steps (ms, ascending) of the main axis, and of the file's other axes.
    std::vector<std::int64_t> firstSteps;
    std::vector<std::int64_t> secondSteps;
    // One file: the logger step of its settings, else the step its results share (ms, 0: none).
    std::int64_t loggerStep = 0;
    std::int64_t resultsStep = 0;
    // The axes whose records the common axis covers.
    std::vector<const SeqCommon*> axes;
};

// The distinct steps (ms, ascending) of the periods that hold records.
std::vector<std::int64_t> distinctSteps(const std::vector<const SeqCommon*>& axes);

// The base step of the session (ms) and the step ratio; none when there is no step to take.
std::optional<std::int64_t> sessionStepOf(const SessionAxesSource& source, double& stepRatio);

// The axis at `step` (ms) with records wherever one of `axes` has records, from the earliest start
// and as long as the longest of them rounded up to whole steps. Axes without records are passed over.
void buildSessionAxis(const std::vector<const SeqCommon*>& axes, std::int64_t step, SeqCommon& out);

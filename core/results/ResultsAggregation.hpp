#pragma once
// The views' aggregation over every sequence of a Results container.

#include <cstdint>

#include "core/results/Results.hpp"

// Every sequence drops its cached aggregation (`clearCaches`) or, otherwise, releases its aggregation
// buffer (`releaseBuffers`).
void resetAggregation(Results& results, bool clearCaches, bool releaseBuffers);
// The views' aggregation: `multiplier` steps of `axis` make one shown record; the one-second axis
// serves the sequences that are shown by the second. `context` names the view kind asking.
void applyAggregation(Results& results, std::int32_t context, const SeqCommon& axis, const SeqCommon& axis1s,
                      std::int64_t multiplier);
// New common axes of the session: what was aggregated over the old ones is dropped.
void takeCommonAxes(Results& results, const SeqCommon& axis, const SeqCommon& axis1s);
// The greatest common divisor of the shortest steps of the sequences that hold records; 0 when none
// does.
DateTimeSpan computeCommonStep(Results& results);

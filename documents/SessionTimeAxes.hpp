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

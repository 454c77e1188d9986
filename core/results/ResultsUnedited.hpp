#pragma once
// Deleting logger ranges from every sequence of a Results container, and going back to the data as
// read.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/results/Results.hpp"

namespace results_edit {
constexpr std::int32_t cutMarkerNo = 19;
constexpr std::int32_t dataRangeMarkerNo = 16;
constexpr std::int32_t rangeMarkerNo = 38;
}  // namespace results_edit

// Told how far a deletion has come; answers false to cancel it.
class DeleteProgress {
public:
    virtual ~DeleteProgress() = default;
    virtual bool setPos(int percent) = 0;
};

// Cuts the ranges out of every sequence's time axis and out of `fileAxes` (the file's shared axes
// with the record size of their data; the first is the main axis), each axis once. Mode 0 closes the
// time up; 1 leaves pauses and records the ranges in the cut marker (19); 3 is 1 inside the
// measurement and 0 for a range at its start or end. The events and the part-file markers are cut
// the same way. Each sequence keeps its uncut axis, and the container its events and part-file
// markers as they were before the first cut, for restoreUneditedData. All or nothing: cancelled or
// failing, every axis and marker is as before and the answer is false.
bool deleteLoggerRanges(Results& results, const TimeRange& ranges, const SettingsInfo* settings,
                        const std::vector<std::pair<SeqCommon*, std::uint32_t>>& fileAxes, std::int32_t mode,
                        DeleteProgress* progress);
// Discards every edit of the sequences (value edits, cuts of their own axes) and the range and cut
// markers the edits made, and puts back the events and part-file markers as they were before the
// first cut.
void restoreUneditedData(Results& results);
// Markers that the edits never cut (type 4) follow a start moved `d` later.
void shiftUncutMarkers(Results& results, DateTimeSpan d, const SeqCommon* baseAxis);

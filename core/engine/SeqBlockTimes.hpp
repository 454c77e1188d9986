#pragma once
// Alignment of a time span to whole blocks of n records of a time axis, for reads aggregated by a factor.

#include <cstdint>

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqCommon.hpp"

// The record at t: the one that holds t; in a pause the next one (for a block start) or the previous one
// (for a block end); before the first record the first, after the last the last; -1 without records.
std::int64_t blockRecordIndex(const SeqCommon& axis, DateTimeSpan t, bool forStart);
// Start tick of the first record of the block of n records that holds the record at t; -1 without records.
DateTimeSpan blockStartTime(const SeqCommon& axis, DateTimeSpan t, std::int64_t n);
// End tick of the last record of that block, not past the axis's last record; -1 without records.
DateTimeSpan blockEndTime(const SeqCommon& axis, DateTimeSpan t, std::int64_t n);

#pragma once
// The time axis of a summary-results sequence: one record per committed summary-results cycle that
// holds a record of the sequence's kind, as long as its cycle, at the file position of that record.

#include <cstdint>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "parsers/SRCycle.hpp"

// Extends `axis` by the cycles after its last record that hold a record of `key` (the first such record
// of a cycle counts). Each becomes a period of its own, marked as a group of one (GroupStart | GroupEnd);
// a cycle that begins in the last period's pause ends that pause. The axis then starts at time 1.
// Cycles without length give no record. Always true.
bool buildSRTimeAxis(const std::vector<SRCycle>& cycles, std::int32_t key, SeqCommon& axis);

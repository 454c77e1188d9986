#pragma once
// One summary-results cycle of a logger body (the results of one integration period, written by the
// instrument as blocks between the logger records) and the references to the records of its blocks.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/base/DateTimeSpan.hpp"

// One record inside a summary-results block.
struct SRRecordRef {
    std::int32_t key = 0;         // record kind as the model maps the record id
    std::int64_t filePos = 0;     // where the record lies in the instrument file
    std::uint16_t words = 0;      // payload words; 0xFFFF when the model reads the record open-ended
    std::int32_t bytes = 0;       // bytes the record occupies from filePos
    std::set<std::int32_t> keys;  // result identifiers the record readers entered
    // What the record readers noted of the record's layout (key 8: the words of a profile block,
    // header included); the first value noted under a key stays.
    std::map<std::int32_t, std::int32_t> attributes;

    friend bool operator==(const SRRecordRef&, const SRRecordRef&) = default;
};

struct SRCycle {
    std::uint32_t cycleNo = 1;
    std::int64_t startTime = 1;  // ms on the reader's time line
    DateTimeSpan duration;
    std::vector<SRRecordRef> records;
    // The summary-record counter while the cycle's records were read (the cycle's number unless
    // the instrument numbers its summary records itself); undefined values are noted under it.
    std::int64_t recNo = 0;

    std::int64_t endTime() const { return startTime + duration.span; }  // first ms after the cycle

    friend bool operator==(const SRCycle&, const SRCycle&) = default;
};

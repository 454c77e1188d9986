#pragma once
// Every record of a sequence, one by one, through its totals-table reader: each record reaches the
// callback once, in time order, with its own start tick and fill kind 0, after a step notice whenever
// the step changes.

#include <vector>

#include "core/engine/SeqResultFuncEx.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/TotalRange.hpp"

template <class S>
void readRecordsAsRanges(S& sequence, SeqResultFuncEx<typename S::ResultType>* callback) {
    TotalRange one;
    one.sequences.emplace(static_cast<const SeqInfo&>(*sequence.getInfo()), 0);
    std::vector<TotalRange> ranges;
    if (const SeqCommon* axis = sequence.getSeqCommon()) {
        ranges.reserve(static_cast<std::size_t>(axis->getRecsCount() > 0 ? axis->getRecsCount() : 0));
        for (const SeqPeriod& p : axis->getPeriods()) {
            for (std::int64_t k = p.firstRec; k < p.firstRec + p.recsCount; ++k) {
                one.start = p.getTime(k);
                one.length = p.getEndTime(k) - one.start + DateTimeSpan(1);
                ranges.push_back(one);
            }
        }
    }
    sequence.readRangeResults(ranges.cbegin(), ranges.cend(), callback);
}

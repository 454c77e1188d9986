#pragma once
// Logger sequences whose values were sometimes undefined (the instrument wrote 0xD000 in place of the
// value) get a time axis of their own without those records, so that they show gaps, not numbers.

#include <cstdint>

#include "core/results/Results.hpp"
#include "core/storage/SeqCommon.hpp"
#include "parsers/MissingRecordList.hpp"

// Applied to each logger sequence of a file. It takes a sequence that is a time history (resFlags bit 0),
// reads its value through a converter at a byte offset and has an axis object of its own (not the main
// logger axis itself, which the other sequences share): when `missing` lists records for that offset,
// the sequence's axis becomes the main axis less those records. `scratch` is the caller's work axis.
class UndefinedValueCutFunctor {
public:
    UndefinedValueCutFunctor(const SeqCommon& mainAxis, const LoggerMissingLists& missing,
                             std::uint32_t recordSize, SeqCommon& scratch)
        : mainAxis_(mainAxis), missing_(missing), recordSize_(recordSize), scratch_(scratch) {}

    // True when the sequence's axis was replaced.
    template <class Seq>
    bool operator()(Seq& seq) {
        const auto* info = seq.getInfo();
        SeqCommon* axis = seq.getSeqCommon();
        const auto* conv = seq.getConvFunc();
        if (info == nullptr || (info->resFlags & SeqInfo::timeHistoryFlag) == 0 || axis == nullptr ||
            axis == &mainAxis_ || conv == nullptr || !*conv)
            return false;
        if (!cutListedRecords(mainAxis_, missing_, (*conv)->getOfsInRec(),
                              static_cast<std::int32_t>(recordSize_), scratch_))
            return false;
        *axis = scratch_;
        return true;
    }

private:
    const SeqCommon& mainAxis_;
    const LoggerMissingLists& missing_;
    std::uint32_t recordSize_;
    SeqCommon& scratch_;
};

// Runs the functor over the logger sequences of every profile of every channel of `results`. Nothing
// changes when no undefined value was met.
void applyUndefinedValueCuts(Results& results, const SeqCommon& mainAxis, const LoggerMissingLists& missing,
                             std::uint32_t recordSize);

#pragma once

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/SeqAgregFunc.hpp"

// Receiver of the blocks read back from an aggregation level and combined: called with the aggregator
// whose block function holds the combined block.
template <class R, class I>
class SeqAgregBufferFuncBase {
public:
    virtual ~SeqAgregBufferFuncBase() = default;
    // False stops the level read.
    virtual bool operator()(const SeqAgregFunc<R, I>& aggregator) = 0;
    // The length of the blocks that follow.
    virtual void onStep(const DateTimeSpan& length) = 0;
};

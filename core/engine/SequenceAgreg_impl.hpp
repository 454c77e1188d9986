#pragma once
// The aggregated side of Sequence<R,I>: the check of the aggregation interval of the clock-interval
// results and the direct aggregated read of a span. Included only by Sequence_impl.hpp.

#include <cstdint>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/engine/SeqFuncAgregEx.hpp"
#include "core/engine/SeqResultFuncEx.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/SeqInfo.hpp"

namespace sequence_agreg {

// Simple result kinds aggregated only over whole clock intervals.
inline constexpr std::int32_t kindLtm3 = 8;  // 3 s
inline constexpr std::int32_t kindLTeq = 9;  // 5 s
inline constexpr std::int32_t kindTm5 = 10;  // 5 s

// An aggregator that can be switched off; false for record types without an aggregator yet.
template <class F>
concept HasEnabledFlag = requires(F& f) {
    f.enabled = true;
};

// The interval rule on an aggregator with an `enabled` flag.
template <class F>
void setupInterval(const SeqInfo& info, F& func, const std::int64_t& factor, const DateTimeSpan& step,
                   bool& not3s, bool& not5s) {
    not3s = false;
    not5s = false;
    if (!func.enabled || info.resultType.complex_type != 0) {
        return;
    }
    const auto kind = static_cast<std::int32_t>(info.resultType.simple_type);
    if ((kind != kindLtm3 && kind != kindLTeq && kind != kindTm5) || step.span <= 0) {
        return;
    }
    const std::int64_t total = factor * step.span;
    if (kind == kindLtm3) {
        func.enabled = total % 3000 < 1;
        not3s = !func.enabled;
    } else {
        func.enabled = total % 5000 < 1;
        not5s = !func.enabled;
    }
}

// Whether the sequence may aggregate blocks of factor records of this step: the aggregator of its result
// kind, set up by the sequence (through its virtual table, so that overrides apply).
template <class S>
bool checkInterval(S& sequence, const std::int64_t& factor, const DateTimeSpan& step, bool& not3s,
                   bool& not5s) {
    using R = typename S::ResultType;
    using I = typename S::InfoType;
    SeqAgregFunc<R, I> aggregator(*sequence.getInfo(), sequence.isExtraType2(), true);
    sequence.setupAgregFunc(aggregator, factor, step, not3s, not5s);
    return aggregator.enabled;
}

// Blocks of n records of baseAxis from blockFirst through blockLast, reduced and handed to func. Reads
// through its own clone of the data access, so that it runs beside other reads.
template <class S>
void readAggregated(S& sequence, const DateTimeSpan& blockFirst, const DateTimeSpan& blockLast,
                    SeqCommon& baseAxis, SeqResultFuncEx<typename S::ResultType>& func,
                    const std::int64_t& n) {
    using R = typename S::ResultType;
    using I = typename S::InfoType;
    SeqDataParamsEx<S> params(sequence);
    SeqAgregFunc<R, I> aggregator(*sequence.getInfo(), sequence.isExtraType2(), true);
    bool not3s = false;
    bool not5s = false;
    sequence.setupAgregFunc(aggregator, n, baseAxis.getMaxStep(), not3s, not5s);
    SeqFuncAgregEx<R, I> blocks(&func, &aggregator, &n);
    sequence.reStep(blockFirst, blockLast, &baseAxis, &blocks, sequence.getSeqCommon(), &params);
    blocks.flush();
}

}  // namespace sequence_agreg

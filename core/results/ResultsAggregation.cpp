// The views' aggregation over every sequence of a Results container.

#include <numeric>

#include "core/results/ResultsAggregation.hpp"

namespace {

// Calls `f` with every element that is a sequence (has a time axis and aggregation buffers).
template <class F>
struct SequenceWalk {
    F f;

    template <class T>
    bool operator()(T& element) {
        if constexpr (requires {
                          element.getSeqCommon();
                          element.clearAgregBuffer();
                      })
            f(element);
        return true;
    }
};

template <class F>
void forEverySequence(Results& results, F f) {
    SequenceWalk<F> walk{std::move(f)};
    results.forEachSequence(walk);
}

}  // namespace

void resetAggregation(Results& results, bool clearCaches, bool releaseBuffers) {
    if (!clearCaches && !releaseBuffers)
        return;
    forEverySequence(results, [&](auto& seq) {
        if (clearCaches)
            seq.clearAgregBuffer();
        else
            seq.releaseAgregBuffer();
    });
}

void applyAggregation(Results& results, std::int32_t /*context*/, const SeqCommon& axis,
                      const SeqCommon& axis1s, std::int64_t multiplier) {
    // Old blocks were aggregated for another multiplier or axis.
    resetAggregation(results, true, false);
    if (multiplier <= 1)
        return;
    forEverySequence(results, [&](auto& seq) {
        const SeqCommon* own = seq.getSeqCommon();
        // Sequences on a one-second step are shown against the one-second axis.
        const bool bySecond = own && own->getMinStep().GetTotalMilliseconds() >= 1000 &&
                              axis.getMinStep().GetTotalMilliseconds() < 1000;
        seq.prefetchAgregBuffer(bySecond ? axis1s : axis, multiplier);
    });
}

void takeCommonAxes(Results& results, const SeqCommon& /*axis*/, const SeqCommon& /*axis1s*/) {
    // Aggregated blocks are cut on the common axes; new axes make them stale.
    resetAggregation(results, true, false);
}

DateTimeSpan computeCommonStep(Results& results) {
    std::int64_t step = 0;
    forEverySequence(results, [&](auto& seq) {
        const SeqCommon* axis = seq.getSeqCommon();
        if (axis && axis->getRecsCount() > 0 && axis->getMinStep().GetTotalMilliseconds() > 0)
            step = std::gcd(step, axis->getMinStep().GetTotalMilliseconds());
    });
    return DateTimeSpan(step);
}

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "core/engine/AgregInterruption.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/storage/SeqCommon.hpp"

// Feeds every record of a range into one block function, for totals over a range. With spread on,
// each record counts as its step divided into records of spreadStep, ending at the spread ticks, so that
// records of different steps weigh by their length; a record whose step is not a whole number of spread
// steps counts once, with its own step. Breaks inside the range count as missing records.
template <class R, class I>
class SeqFuncAgregTotal : public SeqResultFunc<R> {
public:
    // keepGoing: the caller's continue flag, or null. A spread step below 1 ms spreads nothing.
    SeqFuncAgregTotal(SeqAgregFunc<R, I>* aggregator, const DateTimeSpan& spreadStep, bool spread,
                      const unsigned char* keepGoing)
        : aggregator_(aggregator), spreadStep_(spreadStep), spread_(spread), keepGoing_(keepGoing) {}

    bool operator()(const R& record, const DateTimeSpan& tick, unsigned char status) override {
        return take(record, tick, status);
    }
    // The same per record (the continue flag is still looked at after each), without a virtual call for
    // each.
    bool onBlock(const SeqResultBlock<R>& block) override {
        return block.forEachRecord([this](const R& record, const DateTimeSpan& tick, unsigned char status) {
            return take(record, tick, status);
        });
    }

    void onBreak(const DateTimeSpan& length, const DateTimeSpan& last, unsigned char flags) override {
        const DateTimeSpan unit = spread_ ? spreadStep_ : step_;
        if ((flags & 1) == 0 || unit.GetTotalMilliseconds() < 1 || last < rangeStart_ ||
            last - length + DateTimeSpan(1) > rangeEnd_)
            return;
        const DateTimeSpan from = std::max(rangeStart_, last - length + DateTimeSpan(1));
        const DateTimeSpan to = std::min(rangeEnd_, last);
        const DateTimeSpan span = to - from + DateTimeSpan(1);
        BlockFunc<R>& b = aggregator_->func();
        b.missingCount() += span.GetTotalMilliseconds() / unit.GetTotalMilliseconds();
        b.missingLength() += span;
    }

    void onStep(const DateTimeSpan& step) override { step_ = step; }

    void setRange(const DateTimeSpan& start, const DateTimeSpan& end) {
        rangeStart_ = start;
        rangeEnd_ = end;
    }

private:
    bool take(const R& record, const DateTimeSpan& tick, unsigned char status) {
        BlockFunc<R>& b = aggregator_->func();
        if (spreads() && step_.GetTotalMilliseconds() % spreadStep_.GetTotalMilliseconds() == 0) {
            tell(spreadStep_);
            const std::int64_t n = step_.GetTotalMilliseconds() / spreadStep_.GetTotalMilliseconds();
            DateTimeSpan t = tick - step_ + spreadStep_;
            for (std::int64_t i = 0; i < n; ++i) {
                AgregInterruption::point();
                b(record, t, status);
                t += spreadStep_;
            }
        } else {
            tell(step_);
            b(record, tick, status);
        }
        return keepGoing_ == nullptr || *keepGoing_ != 0;
    }

    bool spreads() const {
        return spread_ && step_.GetTotalMilliseconds() > 0 && spreadStep_.GetTotalMilliseconds() >= 1;
    }
    // Tells the block function the step of the records it receives when it changed.
    void tell(const DateTimeSpan& step) {
        if (toldStep_ != step) {
            aggregator_->func().onStep(step);
            toldStep_ = step;
        }
    }

    SeqAgregFunc<R, I>* aggregator_;
    DateTimeSpan step_;
    DateTimeSpan toldStep_;
    DateTimeSpan spreadStep_;
    bool spread_;
    const unsigned char* keepGoing_;
    DateTimeSpan rangeStart_;
    DateTimeSpan rangeEnd_;
};

// The spread step with which every record of the axis (and a step of `extra`, when positive) is a whole
// number of spread records: the greatest common divisor of their steps; 0 without steps.
inline DateTimeSpan spreadUnitOf(const SeqCommon& axis, const DateTimeSpan& extra) {
    std::int64_t unit = extra.GetTotalMilliseconds() > 0 ? extra.GetTotalMilliseconds() : 0;
    for (const SeqPeriod& p : axis.getPeriods()) {
        if (p.recsCount > 0 && p.step.GetTotalMilliseconds() > 0)
            unit = std::gcd(unit, p.step.GetTotalMilliseconds());
    }
    return DateTimeSpan(unit);
}

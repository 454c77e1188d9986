#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/engine/BlockFunc.hpp"
#include "core/types/MarkerState.hpp"

// Reduces a block of marker states to their sum: the number of records of the block in which the
// marker was on (each such record reads as state 1). Already reduced partial blocks add their value,
// truncated towards zero. Sums stop at the ends of the 32-bit state rather than wrap.
class MarkerBlockFunc : public BlockFunc<MarkerState> {
public:
    using BlockFunc<MarkerState>::operator();

    MarkerBlockFunc() = default;
    MarkerBlockFunc(const MarkerBlockFunc&) = default;
    MarkerBlockFunc& operator=(const MarkerBlockFunc&) = default;

    bool operator()(const MarkerState& record, const DateTimeSpan& endTick, unsigned char status) override {
        add(record.state);
        return BlockFunc<MarkerState>::operator()(record, endTick, status);
    }
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override {
        if (value != nullptr)
            add(truncated(*value));
        return BlockFunc<MarkerState>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
    }
    void reset() override {
        state_ = MarkerState();
        BlockFunc<MarkerState>::reset();
    }
    float resultAsFloat() const override { return static_cast<float>(state_.state); }
    MarkerState result() const override { return state_; }

private:
    static constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();

    // A stored block value as a state; one outside the 32-bit range (or not a number) cannot be
    // converted as it stands.
    static std::int64_t truncated(float v) {
        if (std::isnan(v))
            return 0;
        const double t = std::trunc(static_cast<double>(v));
        return t <= static_cast<double>(lowest)    ? lowest
               : t >= static_cast<double>(highest) ? highest
                                                   : static_cast<std::int64_t>(t);
    }
    void add(std::int64_t v) {
        const std::int64_t sum = state_.state + v;
        state_.state = static_cast<std::int32_t>(sum < lowest ? lowest : sum > highest ? highest : sum);
    }

    MarkerState state_;
};

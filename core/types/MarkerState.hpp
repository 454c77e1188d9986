#pragma once

#include <cstdint>

// One record of a marker sequence: the marker's state over one step (0 in a cleared record).
class MarkerState {
public:
    MarkerState() = default;
    explicit MarkerState(std::int32_t s) : state(s) {}
    MarkerState(const MarkerState&) = default;
    MarkerState& operator=(const MarkerState&) = default;
    virtual ~MarkerState() = default;

    friend bool operator==(const MarkerState& a, const MarkerState& b) { return a.state == b.state; }

    std::int32_t state = 0;
};

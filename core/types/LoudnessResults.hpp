#pragma once

#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Loudness spectrum of one record: `nofBarks` band values followed by `nofTotals` totals.
class LoudnessResults : public ResultBaseEx<SeqInfo> {
public:
    // nofBarks, nofTotals and overload from 1.
    static constexpr unsigned int classVersion = 1;

    LoudnessResults() = default;
    explicit LoudnessResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    LoudnessResults(const LoudnessResults&) = default;
    LoudnessResults& operator=(const LoudnessResults&) = default;
    ~LoudnessResults() override = default;

    // The old stored form held band values only.
    void completeVersion0() {
        nofBarks = static_cast<std::int32_t>(loudness.size());
        nofTotals = 0;
        overload = false;
    }

    std::int32_t nofBarks = 0;
    std::int32_t nofTotals = 0;
    bool overload = false;
    std::vector<Int10> loudness;
};

#pragma once
// What the audio tests read back from a wave sequence: each record's minimum as a raw 16-bit value.

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/types/WaveEnvelopeResult.hpp"
#include "parsers/WaveSequences.hpp"

namespace wave_test {

// The first `count` records (all when negative); `fullScale` is the value the sequence gives a
// full-scale sample.
inline std::vector<long> readBackSamples(WaveSequence& s, double fullScale = 1.0, std::int64_t count = -1) {
    if (count < 0)
        count = s.getSeqCommon()->getRecsCount();
    std::vector<long> out;
    for (std::int64_t i = 0; i < count; ++i) {
        WaveEnvelopeResult r;
        DateTimeSpan time, step;
        unsigned char status = 0;
        if (!s.getRecord(i, r, time, status, step))
            break;
        out.push_back(std::lround(r.min / fullScale * 32768.0));
    }
    return out;
}

}  // namespace wave_test

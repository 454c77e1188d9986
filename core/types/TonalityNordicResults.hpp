#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Nordic tonality of one record: the figures of the record and the tones found in it.
class TonalityNordicResults : public ResultBaseEx<SeqInfo> {
public:
    // One tone: two values and two words.
    struct ToneInfo {
        double frequency = 0.0;
        double level = 0.0;
        std::int32_t band = 0;
        std::int32_t flags = 0;

        friend bool operator==(const ToneInfo&, const ToneInfo&) = default;
    };

    TonalityNordicResults() = default;
    explicit TonalityNordicResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    TonalityNordicResults(const TonalityNordicResults&) = default;
    TonalityNordicResults& operator=(const TonalityNordicResults&) = default;
    ~TonalityNordicResults() override = default;

    std::uint32_t mask = 0;
    std::array<std::int32_t, 4> values{};
    double adjustment = 0.0;
    std::vector<ToneInfo> tones;
};

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/OctaveResults.hpp"

// Tonality of one logger record computed from an octave spectrum: up to ten tones, each a band of
// `spectrum` with a value.
class TonalityResultsEx {
public:
    struct ToneEntry {
        std::int32_t band = 0;  // index of a band of `spectrum`; negative for none
        std::int64_t value = 0;

        friend bool operator==(const ToneEntry&, const ToneEntry&) = default;
    };

    static constexpr std::size_t maxTones = 10;
    // Size of the fixed part of the raw record, before the raw octave spectrum: one word, ten
    // (band, value) pairs of 12 bytes, the tone count, a 64-bit value and two words.
    static constexpr std::size_t rawFixedSize = 4 + maxTones * 12 + 4 + 8 + 4 + 4;

    TonalityResultsEx() = default;
    TonalityResultsEx(const TonalityResultsEx&) = default;
    TonalityResultsEx& operator=(const TonalityResultsEx&) = default;
    virtual ~TonalityResultsEx() = default;

    // The tones in use that name a band of the spectrum. The count and the bands come from record
    // files: a count beyond the ten entries or a band beyond the spectrum's values is not trusted.
    std::vector<ToneEntry> peaks() const;

    std::int32_t resultA = 0;
    std::array<ToneEntry, maxTones> toneEntries{};
    std::int32_t toneCount = 0;  // leading entries in use
    std::int64_t resultB = 0;
    Db10 penalty;
    Db10 audibility;
    OctaveResults spectrum;
};

#include "core/types/TonalityResultsEx.hpp"

#include <algorithm>

std::vector<TonalityResultsEx::ToneEntry> TonalityResultsEx::peaks() const {
    std::vector<ToneEntry> out;
    const std::size_t used = static_cast<std::size_t>(std::clamp<std::int32_t>(toneCount, 0, maxTones));
    const std::int64_t bands = std::min<std::int64_t>(spectrum.octFreqInfo.nofOctaves,
                                                      static_cast<std::int64_t>(spectrum.octaves.size()));
    for (std::size_t i = 0; i < used; ++i) {
        const ToneEntry& e = toneEntries[i];
        if (e.band >= 0 && e.band < bands)
            out.push_back(e);
    }
    return out;
}

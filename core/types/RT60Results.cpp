#include "core/types/RT60Results.hpp"

#include <algorithm>

bool RT60Results::hasSameInfo(const ResultBaseEx<SeqInfo>&) const {
    return false;
}

int RT60Results::getBandRange(RT60Results& out, const FrequencyTotal& from, const FrequencyTotal& to) const {
    out = *this;
    if (to < from || out.rt60.empty())
        return -1;
    const int first = octFreqInfo.cutToRange(out.octFreqInfo, from, to, oct1_3);
    const int count = out.octFreqInfo.getCount();
    if (first < 0 || static_cast<std::size_t>(first) + static_cast<std::size_t>(count) > out.rt60.size())
        return -1;
    // Overlapping ranges: moving toward the front is safe element by element.
    std::move(out.rt60.begin() + first, out.rt60.begin() + first + count, out.rt60.begin());
    out.rt60.resize(static_cast<std::size_t>(count));
    return first;
}

std::int32_t RT60Results::getResultsMask() const {
    std::int32_t mask = 0;
    for (const RT60OctaveResult& band : rt60)
        mask |= band.resultsMask;
    return mask;
}

bool RT60Results::anyCalculated() const {
    return std::any_of(rt60.begin(), rt60.end(),
                       [](const RT60OctaveResult& band) { return band.calculated; });
}

#include "core/types/OctaveRealResults.hpp"

#include <algorithm>

#include "core/types/BandValues.hpp"

bool OctaveRealResults::aggregateReal(OctaveRealResults& target, int level) const {
    target = *this;
    return level < 2;
}

double OctaveRealResults::getRealValue(int i, int& status) const {
    if (i < 0 || i >= static_cast<int>(realOctaves.size())) {
        status = vm::spectrum::statusNoValue;
        return 0.0;
    }
    status = vm::spectrum::statusValid;
    return realOctaves[static_cast<std::size_t>(i)];
}

int OctaveRealResults::cutRealToRange(OctaveRealResults& target, const FrequencyTotal& from,
                                      const FrequencyTotal& to) const {
    OctaveRealResults out = *this;
    int first = -1;
    if (octaves.empty()) {
        // A spectrum of real values alone: the layout decides the bands.
        if (!(to < from))
            first =
                octFreqInfo.cutToRange(out.octFreqInfo, from, to, getRangeOctavesType(seqInfo.resultType));
    } else {
        first = cutToRange(out, from, to);
    }
    const auto count = static_cast<std::size_t>(std::max(0, out.octFreqInfo.nofOctaves));
    if (first < 0 || static_cast<std::size_t>(first) + count > realOctaves.size()) {
        target = *this;
        return -1;
    }
    out.realOctaves.assign(realOctaves.begin() + first,
                           realOctaves.begin() + first + static_cast<std::ptrdiff_t>(count));
    target = std::move(out);
    return first;
}

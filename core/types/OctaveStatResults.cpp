#include "core/types/OctaveStatResults.hpp"

#include <algorithm>

#include "core/types/OctaveResults.hpp"

std::int32_t octaveSpectrumSubType(int octavesType) {
    switch (octavesType) {
        case 0:
            return 4;
        case 1:
            return 6;
        case 2:
            return 28;
        case 3:
            return 33;
        default:
            return -1;
    }
}

bool OctaveStatResults::getLnSpectrum(OctaveResults& target, int row) const {
    OctaveResults out(seqInfo);
    out.seqInfo.resultType.complex_type = octaveSpectrumSubType(seqInfo.resultType.getSubTypeGroup());
    out.octFreqInfo = octFreqInfo;
    out.overload = false;
    const std::int64_t rowLength = octHistInfo.nofHistograms;
    const bool hasRow =
        row >= 0 && rowLength > 0 && static_cast<std::int64_t>(size()) >= (row + 1) * rowLength;
    if (hasRow) {
        // Never past the row, whatever the layout claims.
        const auto n = std::min<std::int64_t>(octFreqInfo.getCount(), rowLength);
        const auto start = begin() + row * rowLength;
        out.octaves.assign(start, start + std::max<std::int64_t>(0, n));
    }
    target = std::move(out);
    return hasRow;
}

int OctaveStatResults::cutToRange(OctaveStatResults& target, const FrequencyTotal& from,
                                  const FrequencyTotal& to) const {
    target = *this;
    if (to < from)
        return -1;
    OctaveFreqInfo layout;
    const int first =
        octFreqInfo.cutToRange(layout, from, to, OctaveResults::getRangeOctavesType(seqInfo.resultType));
    const int count = layout.nofOctaves;
    const std::int64_t rowLength = octHistInfo.nofHistograms;
    if (first < 0 || rowLength <= 0 || first + count > rowLength)
        return -1;
    const std::int64_t rows = static_cast<std::int64_t>(size()) / rowLength;
    std::vector<Db100> table;
    table.reserve(static_cast<std::size_t>(rows * count));
    for (std::int64_t r = 0; r < rows; ++r) {
        const auto start = begin() + r * rowLength + first;
        table.insert(table.end(), start, start + count);
    }
    static_cast<std::vector<Db100>&>(target) = std::move(table);
    target.octFreqInfo = layout;
    target.octHistInfo.nofHistograms = count;
    return first;
}

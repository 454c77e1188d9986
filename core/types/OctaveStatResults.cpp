#include "core/types/OctaveStatResults.hpp"

#include <cstdint>

bool OctaveStatResults::getOctaveResults(OctaveResults& out, int row) const {
    out = OctaveResults(seqInfo);
    out.octFreqInfo = octFreqInfo;
    out.overload = false;
    const std::int64_t len = rowLength();
    if (row < 0 || len <= 0 || static_cast<std::int64_t>(size()) < (row + std::int64_t{1}) * len)
        return false;
    const auto first = begin() + static_cast<std::ptrdiff_t>(row * len);
    out.octaves.assign(first, first + static_cast<std::ptrdiff_t>(len));
    return true;
}

int OctaveStatResults::extractBands(OctaveStatResults& out, const FrequencyTotal& from,
                                    const FrequencyTotal& to) const {
    out = *this;
    const std::int64_t len = rowLength();
    if (len <= 0)
        return -1;
    OctaveFreqInfo layout;
    const int first =
        octFreqInfo.cutToRange(layout, from, to, OctaveResults::getRangeOctavesType(seqInfo.resultType));
    const std::int64_t count = layout.nofOctaves;
    if (first < 0 || count <= 0 || first + count > len)
        return -1;
    const std::int64_t rows = static_cast<std::int64_t>(size()) / len;
    std::vector<Db100>& table = out;
    table.clear();
    for (std::int64_t r = 0; r < rows; ++r) {
        const auto rowStart = begin() + static_cast<std::ptrdiff_t>(r * len + first);
        table.insert(table.end(), rowStart, rowStart + static_cast<std::ptrdiff_t>(count));
    }
    out.octFreqInfo = layout;
    out.octHistInfo.nofHistograms = static_cast<std::int32_t>(count);
    return first;
}

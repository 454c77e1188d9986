#include "core/types/BandValues.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/types/BandReduction.hpp"
#include "core/types/ReferenceLevels.hpp"

namespace vm::spectrum {

bool convertBands(std::vector<Db100>& values, int nofTotals, int from, int to,
                  const ReferenceLevels& refLevels, const std::function<double(int)>& bandFreq) {
    // Steps of integration (+) or differentiation (-) between the quantities.
    const int m = to - from;
    if (m == 0 || from < 0 || from > 2 || to < 0 || to > 2)
        return false;
    const Db100 ref = to == acceleration ? refLevels.acc : to == velocity ? refLevels.vel : refLevels.dil;
    const int bands = static_cast<int>(values.size()) - nofTotals;
    for (int i = 0; i < bands; ++i) {
        Db100& v = values[static_cast<std::size_t>(i)];
        if (v.isUndefined())
            continue;
        const double f = bandFreq(i);
        if (f == 0) {
            v = Db100();
            continue;
        }
        const double l = std::log10(1 / (2 * std::numbers::pi * f));
        v = Db100(v.toDouble() + m * (20 * l + 60) - ref.toDouble());
    }
    return true;
}

BitMask makeTotalsMask(int nofTotals, const std::vector<FilterType>& totalFilters, int quantity) {
    BitMask mask(static_cast<std::uint32_t>(std::max(0, nofTotals)));
    for (int i = 0; i < nofTotals && i < static_cast<int>(totalFilters.size()); ++i)
        mask.set(i, totalFilters[static_cast<std::size_t>(i)].vibQuantity() == quantity);
    return mask;
}

std::vector<Db100> aggregateBands(const std::vector<Db100>& values, int nofBands, int newBands, int level,
                                  Db100 winFactor, BandReduction& reduction, bool overload) {
    const int available = std::clamp(nofBands, 0, static_cast<int>(values.size()));
    std::vector<Db100> out;
    out.reserve(static_cast<std::size_t>(std::max(0, newBands)) + values.size() - available);
    reduction.reset();
    int inGroup = 0;
    auto flush = [&] {
        const double r = reduction.result();
        if (reduction.count() == 0 || std::isnan(r))
            out.push_back(Db100::fromRaw(Db100::undefinedLevel));
        else
            out.emplace_back(inGroup >= 2 ? r - winFactor.toDouble() : r);
        reduction.reset();
        inGroup = 0;
    };
    for (int i = 0; i < available; ++i) {
        const Db100 v = values[static_cast<std::size_t>(i)];
        if (!v.isUndefined())
            reduction.add(v.toDouble(), overload);
        if (++inGroup == level)
            flush();
    }
    if (inGroup > 0)
        flush();
    out.resize(static_cast<std::size_t>(std::max(0, newBands)), Db100::fromRaw(Db100::undefinedLevel));
    // Totals of a layout with more bands than values start at the layout's count.
    const auto totalsFrom = static_cast<std::size_t>(std::max(0, nofBands));
    if (totalsFrom < values.size())
        out.insert(out.end(), values.begin() + static_cast<std::ptrdiff_t>(totalsFrom), values.end());
    return out;
}

std::optional<BitMask> aggregateMarks(const std::optional<BitMask>& marks, int newBands, int level) {
    if (!marks)
        return std::nullopt;
    BitMask out(static_cast<std::uint32_t>(std::max(0, newBands)));
    for (std::uint32_t i = 0; i < marks->size(); ++i) {
        if (marks->test(i))
            out.set(i / static_cast<std::uint32_t>(level));
    }
    return out;
}

std::optional<BitMask> cutMarks(const std::optional<BitMask>& marks, int first, int count) {
    if (!marks)
        return std::nullopt;
    BitMask out(static_cast<std::uint32_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        out.set(i, marks->test(static_cast<std::int64_t>(first) + i));
    return out;
}

int maxLevelIndex(const std::vector<Db100>& values, int n) {
    n = std::min(n, static_cast<int>(values.size()));
    int best = -1;
    for (int i = 0; i < n; ++i) {
        const Db100 v = values[static_cast<std::size_t>(i)];
        if (v.isUndefined())
            continue;
        if (best < 0 || v > values[static_cast<std::size_t>(best)])
            best = i;
    }
    return best;
}

}  // namespace vm::spectrum

#include "core/types/FFTResults.hpp"

#include "core/types/BandReduction.hpp"
#include "core/types/BandValues.hpp"
#include "core/types/ReferenceLevels.hpp"

namespace sp = vm::spectrum;

void FFTResults::clear() {
    fftFreqInfo.clear();
    fft.clear();
}

void FFTResults::getValues(std::vector<double>& out) const {
    out.clear();
    out.reserve(fft.size());
    for (const Db100 v : fft)
        out.push_back(v.toDouble());
}

void FFTResults::convert(FFTResults& target, const ReferenceLevels& refLevels, int from, int to) const {
    std::vector<Db100> values = fft;
    sp::convertBands(values, fftFreqInfo.nofTotals, from, to, refLevels,
                     [&](int i) { return fftFreqInfo.getLineFreq(i); });
    target = *this;
    target.fft = std::move(values);
}

void FFTResults::velocityToAcceleration(FFTResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::velocity, sp::acceleration);
}
void FFTResults::displacementToAcceleration(FFTResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::displacement, sp::acceleration);
}
void FFTResults::accelerationToVelocity(FFTResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::acceleration, sp::velocity);
}
void FFTResults::displacementToVelocity(FFTResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::displacement, sp::velocity);
}
void FFTResults::accelerationToDisplacement(FFTResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::acceleration, sp::displacement);
}
void FFTResults::velocityToDisplacement(FFTResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::velocity, sp::displacement);
}

void FFTResults::convertQuantity(FFTResults& target, const ReferenceLevels& refLevels, int quantity) const {
    const int source = spectInfo.filter.vibQuantity();
    using Conversion = void (FFTResults::*)(FFTResults&, const ReferenceLevels&) const;
    static constexpr Conversion conversions[3][3] = {
        {nullptr, &FFTResults::velocityToAcceleration, &FFTResults::displacementToAcceleration},
        {&FFTResults::accelerationToVelocity, nullptr, &FFTResults::displacementToVelocity},
        {&FFTResults::accelerationToDisplacement, &FFTResults::velocityToDisplacement, nullptr},
    };
    target = *this;
    if (quantity < 0 || quantity > 2)
        return;
    if (const Conversion c = conversions[quantity][source])
        (this->*c)(target, refLevels);
    target.totalsMask = sp::makeTotalsMask(fftFreqInfo.nofTotals, fftFreqInfo.totalFilters, quantity);
}

bool FFTResults::aggregate(FFTResults& target, int level, bool checkOnly) const {
    if (level < 2) {
        target = *this;
        return true;
    }
    const auto reduction = makeBandReduction(seqInfo, true);
    if (!reduction || checkOnly) {
        target = *this;
        return reduction != nullptr;
    }
    FFTResults out = *this;
    fftFreqInfo.aggregate(out.fftFreqInfo, level);
    out.fft = sp::aggregateBands(fft, fftFreqInfo.nofLines, out.fftFreqInfo.nofLines, level,
                                 spectInfo.winFactor, *reduction, overload);
    out.toneMarks = sp::aggregateMarks(toneMarks, out.fftFreqInfo.nofLines, level);
    target = std::move(out);
    return true;
}

Db100 FFTResults::getValueWithStatus(int i, int& status) const {
    if (i < 0 || i >= static_cast<int>(fft.size())) {
        status = sp::statusNoValue;
        return Db100();
    }
    const Db100 v = fft[static_cast<std::size_t>(i)];
    const bool noTotal = fftFreqInfo.isTotal(i) && !isTotalValid(i);
    status = (noTotal || v.isUndefined()) ? sp::statusNoValue : sp::statusValid;
    return v;
}

int FFTResults::cutToRange(FFTResults& target, const FrequencyTotal& from, const FrequencyTotal& to) const {
    target = *this;
    if (to < from || fft.empty())
        return -1;
    FFTFreqInfo layout;
    const int first = fftFreqInfo.cutToRange(layout, from, to);
    const int count = layout.getCount();
    if (first < 0 || static_cast<std::size_t>(first) + count > fft.size())
        return -1;
    target.fftFreqInfo = layout;
    target.fft.assign(fft.begin() + first, fft.begin() + first + count);
    target.toneMarks = sp::cutMarks(toneMarks, first, count);
    target.totalsMask.reset();
    return first;
}

bool FFTResults::isTotalValid(int i) const {
    if (!totalsMask)
        return true;
    return totalsMask->test(static_cast<std::int64_t>(i) - fftFreqInfo.nofLines);
}

int FFTResults::getMaxLineIndex() const {
    return sp::maxLevelIndex(fft, fftFreqInfo.nofLines);
}

#include "core/types/OctaveResults.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/types/BandReduction.hpp"
#include "core/types/BandValues.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/ReferenceLevels.hpp"
#include "core/types/UserFilterInfo.hpp"

namespace sp = vm::spectrum;

namespace {

constexpr int thirdOctave = 1;
constexpr int lowFreqBands = 11;
// Weightings of the third-octave bands 20 Hz to 200 Hz, dB.
constexpr std::array<double, lowFreqBands> aWeighting = {-50.5, -44.7, -39.4, -34.6, -30.2, -26.2,
                                                         -22.5, -19.1, -16.1, -13.4, -10.9};
constexpr std::array<double, lowFreqBands> bWeighting = {-24.2, -20.4, -17.1, -14.2, -11.6, -9.3,
                                                         -7.4,  -5.6,  -4.2,  -3.0,  -2.0};
constexpr std::array<double, lowFreqBands> cWeighting = {-6.2, -4.4, -3.0, -2.0, -1.3, -0.8,
                                                         -0.5, -0.3, -0.2, -0.1, 0.0};
constexpr std::array<double, lowFreqBands> gWeighting = {9.0,   3.7,   -4.0,  -12.0, -20.0, -28.0,
                                                         -36.0, -44.0, -52.0, -60.0, -68.0};
constexpr std::array<double, lowFreqBands> noWeighting = {};

const std::array<double, lowFreqBands>& weightingOf(std::int32_t filterCode) {
    switch (filterCode) {
        case 2:
            return aWeighting;
        case 3:
            return cWeighting;
        case 5:
            return bWeighting;
        case 4:
            return gWeighting;
        default:
            return noWeighting;
    }
}

}  // namespace

int OctaveResults::getRangeOctavesType(const ComplexResultType& kind) {
    switch (kind.complex_type) {
        case 23:
            return 0;
        case 24:
            return 1;
        case 32:
            return 2;
        case 37:
            return 3;
        case 20:
            return 128;
        default:
            return kind.getSubTypeGroup();
    }
}

int OctaveResults::getOctavesType() const {
    return seqInfo.resultType.getSubTypeGroup();
}

void OctaveResults::convert(OctaveResults& target, const ReferenceLevels& refLevels, int from, int to) const {
    const int t = getOctavesType();
    std::vector<Db100> values = octaves;
    sp::convertBands(values, octFreqInfo.nofTotals, from, to, refLevels,
                     [&](int i) { return octFreqInfo.getBandFreq(i, t, false); });
    target = *this;
    target.octaves = std::move(values);
}

void OctaveResults::velocityToAcceleration(OctaveResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::velocity, sp::acceleration);
}
void OctaveResults::displacementToAcceleration(OctaveResults& target,
                                               const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::displacement, sp::acceleration);
}
void OctaveResults::accelerationToVelocity(OctaveResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::acceleration, sp::velocity);
}
void OctaveResults::displacementToVelocity(OctaveResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::displacement, sp::velocity);
}
void OctaveResults::accelerationToDisplacement(OctaveResults& target,
                                               const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::acceleration, sp::displacement);
}
void OctaveResults::velocityToDisplacement(OctaveResults& target, const ReferenceLevels& refLevels) const {
    convert(target, refLevels, sp::velocity, sp::displacement);
}

void OctaveResults::convertQuantity(OctaveResults& target, const ReferenceLevels& refLevels,
                                    int quantity) const {
    const int source = spectInfo.filter.vibQuantity();
    using Conversion = void (OctaveResults::*)(OctaveResults&, const ReferenceLevels&) const;
    static constexpr Conversion conversions[3][3] = {
        {nullptr, &OctaveResults::velocityToAcceleration, &OctaveResults::displacementToAcceleration},
        {&OctaveResults::accelerationToVelocity, nullptr, &OctaveResults::displacementToVelocity},
        {&OctaveResults::accelerationToDisplacement, &OctaveResults::velocityToDisplacement, nullptr},
    };
    target = *this;
    if (quantity < 0 || quantity > 2)
        return;
    if (const Conversion c = conversions[quantity][source])
        (this->*c)(target, refLevels);
    target.totalsMask = sp::makeTotalsMask(octFreqInfo.nofTotals, octFreqInfo.totalFilters, quantity);
}

void OctaveResults::clear() {
    octFreqInfo.clear();
    octaves.clear();
}

void OctaveResults::getValues(std::vector<double>& out) const {
    out.clear();
    out.reserve(octaves.size());
    for (const Db100 v : octaves)
        out.push_back(v.toDouble());
}

bool OctaveResults::applyUserFilter(OctaveResults& target, const UserFilterInfo& userFilter,
                                    const ChannelInfo* channelInfo) const {
    if (static_cast<int>(userFilter.filterCoefs.size()) != octFreqInfo.nofOctaves)
        return false;
    OctaveResults copy = *this;
    copy.octaves.resize(std::min(octaves.size(), userFilter.filterCoefs.size()));
    for (std::size_t i = 0; i < copy.octaves.size(); ++i) {
        Db100& v = copy.octaves[i];
        if (!v.isUndefined())
            v = Db100(v.toDouble() + userFilter.filterCoefs[i].toDouble());
    }
    // The layout describes what the values now hold: the filtered bands and at most the one total.
    copy.octFreqInfo.nofTotals = 0;
    copy.octFreqInfo.totalFilters.clear();
    copy.totalsMask.reset();
    if (const TotalInfo* total = channelInfo ? channelInfo->findTotal(userFilter.filterType) : nullptr) {
        copy.octaves.push_back(total->totalValue);
        copy.octFreqInfo.nofTotals = 1;
        copy.octFreqInfo.totalFilters.push_back(userFilter.filterType);
    }
    target = std::move(copy);
    return true;
}

Db100 OctaveResults::getMaxValue() const {
    if (octaves.empty())
        return Db100();
    return *std::max_element(octaves.begin(), octaves.end());
}

bool OctaveResults::aggregate(OctaveResults& target, int level, bool checkOnly) const {
    if (level < 2) {
        target = *this;
        return true;
    }
    const auto reduction = makeBandReduction(seqInfo, false);
    if (!reduction || checkOnly) {
        target = *this;
        return reduction != nullptr;
    }
    OctaveResults out = *this;
    octFreqInfo.aggregate(out.octFreqInfo, level);
    out.octaves = sp::aggregateBands(octaves, octFreqInfo.nofOctaves, out.octFreqInfo.nofOctaves, level,
                                     spectInfo.winFactor, *reduction, overload);
    out.toneMarks = sp::aggregateMarks(toneMarks, out.octFreqInfo.nofOctaves, level);
    target = std::move(out);
    return true;
}

Db100 OctaveResults::getValueWithStatus(int i, int& status) const {
    if (i < 0 || i >= static_cast<int>(octaves.size())) {
        status = sp::statusNoValue;
        return Db100();
    }
    const Db100 v = octaves[static_cast<std::size_t>(i)];
    const bool noTotal = octFreqInfo.isTotal(i) && !isTotalValid(i);
    status = (noTotal || v.isUndefined()) ? sp::statusNoValue : sp::statusValid;
    return v;
}

int OctaveResults::cutToRange(OctaveResults& target, const FrequencyTotal& from,
                              const FrequencyTotal& to) const {
    target = *this;
    if (to < from || octaves.empty())
        return -1;
    OctaveFreqInfo layout;
    const int first = octFreqInfo.cutToRange(layout, from, to, getRangeOctavesType(seqInfo.resultType));
    const int count = layout.nofOctaves;
    if (first < 0 || static_cast<std::size_t>(first) + count > octaves.size())
        return -1;
    target.octFreqInfo = layout;
    target.octaves.assign(octaves.begin() + first, octaves.begin() + first + count);
    target.toneMarks = sp::cutMarks(toneMarks, first, count);
    target.totalsMask.reset();
    return first;
}

bool OctaveResults::isTotalValid(int i) const {
    if (!totalsMask)
        return true;
    return totalsMask->test(static_cast<std::int64_t>(i) - octFreqInfo.nofOctaves);
}

int OctaveResults::getMaxBandIndex() const {
    return sp::maxLevelIndex(octaves, octFreqInfo.nofOctaves);
}

Db100 OctaveResults::getLowFreqAWeighted() const {
    // Only unaggregated third-octave bands carry these weightings.
    const int t = getOctavesType();
    if ((t != -1 && t != thirdOctave) || octFreqInfo.freqAgregLevel > 1)
        return Db100();
    const int b = octFreqInfo.getIndex(FrequencyTotal(20.0), thirdOctave);
    if (b < 0 || b + lowFreqBands > static_cast<int>(octaves.size()) ||
        b + lowFreqBands > octFreqInfo.nofOctaves)
        return Db100();
    const auto& w = weightingOf(spectInfo.filter.filter);
    double sum = 0;
    for (int k = 0; k < lowFreqBands; ++k) {
        const Db100 v = octaves[static_cast<std::size_t>(b) + static_cast<std::size_t>(k)];
        // A sum that lacks a band would understate the level.
        if (v.isUndefined())
            return v;
        sum += std::pow(10.0, (v.toDouble() - w[k] + aWeighting[k]) / 10);
    }
    return Db100(10 * std::log10(sum));
}

void OctaveResults::getDisplayName(std::wstring& out) const {
    out = seqInfo.userName.empty() ? seqInfo.getText() : seqInfo.userName;
}

bool OctaveResults::canDeriveLowFreqLevel(const SeqInfo& seqInfo, const SpectrumInfo& spectInfo) {
    const ChannelInfo* channel = seqInfo.channelInfo;
    if (!channel || !channel->isAcoustic())
        return false;
    if (seqInfo.resultType.complex_type != 6 || seqInfo.resultType.simple_type != 6)
        return false;
    for (const ProfileInfo& profile : channel->profilesInfo) {
        if (profile.filter.filter == 6)
            return false;
    }
    static constexpr std::array<std::int32_t, 7> filters = {SpectrumInfo::highPassFilter, 0, 1, 2, 3, 4, 5};
    return std::find(filters.begin(), filters.end(), spectInfo.filter.filter) != filters.end();
}

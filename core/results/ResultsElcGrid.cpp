// Equal-loudness contours: for each loudness level (phon) the band levels heard as equally loud, kept
// in the container's grid lists so that spectrum views can draw them behind measured spectra.

#include <array>
#include <cmath>
#include <cstddef>

#include "core/results/Results.hpp"
#include "core/types/FrequencyBandTables.hpp"

namespace {

// The equal-loudness parameters of the 29 third-octave bands from 20 Hz to 12.5 kHz (ISO 226, the
// exponent to two decimals).
constexpr std::size_t elcBandCount = 29;
constexpr std::array<double, elcBandCount> alpha = {
    0.53, 0.51, 0.48, 0.46, 0.43, 0.41, 0.39, 0.37, 0.35, 0.33, 0.32, 0.30, 0.29, 0.28, 0.27,
    0.26, 0.25, 0.25, 0.25, 0.24, 0.24, 0.24, 0.24, 0.24, 0.24, 0.25, 0.25, 0.27, 0.30};
constexpr std::array<double, elcBandCount> unitLevel = {
    -31.6, -27.2, -23.0, -19.1, -15.9, -13.0, -10.3, -8.1, -6.2, -4.5, -3.1, -2.0,  -1.1,  -0.4, 0.0,
    0.3,   0.5,   0.0,   -2.7,  -4.1,  -1.0,  1.7,   2.5,  1.2,  -2.1, -7.1, -11.2, -10.7, -3.1};
constexpr std::array<double, elcBandCount> threshold = {
    78.5, 68.7, 59.5, 51.1, 44.0, 37.5, 31.5, 26.5, 22.1, 17.9, 14.4, 11.4, 8.6,  6.2, 4.4,
    3.0,  2.2,  2.4,  3.5,  1.7,  -1.3, -4.2, -6.0, -5.4, -1.5, 6.0,  12.6, 13.9, 12.3};

// The per-band factors derived from the parameters, computed once.
struct ElcFactors {
    std::array<double, elcBandCount> g{};
    std::array<double, elcBandCount> b{};

    ElcFactors() {
        for (std::size_t i = 0; i < elcBandCount; ++i) {
            g[i] = 10.0 / alpha[i];
            b[i] = std::pow(0.4, alpha[i]) *
                   std::pow(10.0, ((threshold[i] + unitLevel[i]) / 10.0 - 9.0) * alpha[i]);
        }
    }
};

const ElcFactors& elcFactors() {
    static const ElcFactors factors;
    return factors;
}

constexpr std::int32_t elcSimpleType = 70;
constexpr std::int32_t elcOtherSimpleType = 69;

// The octave layout group (0 1/1, 1 1/3, 2 1/6, 3 1/12) of a complex type; -1 for any other.
int layoutGroup(std::int32_t complexType) {
    const int group = ComplexResultType(0, complexType, 0).getSubTypeGroup();
    return group >= 0 && group < static_cast<int>(Results::octaveTypeCount) ? group : -1;
}

// The bands of the parameter table a contour holds: the octave centres 31.5 Hz to 8 kHz for 1/1
// octave, every band for 1/3 octave, none for the finer layouts.
std::vector<std::size_t> contourBands(int group) {
    std::vector<std::size_t> bands;
    if (group == 0)
        for (std::size_t i = 2; i < elcBandCount; i += 3)
            bands.push_back(i);
    else if (group == 1)
        for (std::size_t i = 0; i < elcBandCount; ++i)
            bands.push_back(i);
    return bands;
}

// Fills an empty contour; false when the type is not a contour's or the contour has no band values.
bool fillContour(ELCOctaveResults& contour, const ComplexResultType& type, double level,
                 const SettingsInfo* settings, std::int32_t freqAgregLevel) {
    const std::int32_t simple = type.getSimpleType();
    const int group = layoutGroup(type.getComplexType());
    if ((simple != elcSimpleType && simple != elcOtherSimpleType) || group < 0)
        return false;

    SeqInfo info(simple == elcSimpleType ? SeqInfo::channelLevel : SeqInfo::calcChannelLevel,
                 ComplexResultType(simple, type.getComplexType(), ComplexResultType::extraOrdinary), settings,
                 nullptr, nullptr, true);
    info.resSubType = -1;
    info.phon = level;
    contour.seqInfo = info;

    OctaveFreqInfo layout;
    const BandRange preset = getAudioBandRange(group, layout.base);
    layout.lowestFreq = Int100(preset.firstFreq);
    layout.nofOctaves = preset.count;
    layout.nofTotals = 0;
    layout.freqAgregLevel = freqAgregLevel;

    std::vector<Db100> values;
    for (std::size_t band : contourBands(group))
        values.emplace_back(Results::equalLoudnessLevel(level, band));
    layout.nofOctaves = static_cast<std::int32_t>(values.size());
    contour.octFreqInfo = layout;
    contour.octaves = std::move(values);
    return !contour.octaves.empty();
}

}  // namespace

double Results::equalLoudnessLevel(double level, std::size_t band) {
    if (band >= elcBandCount)
        return std::nan("");
    const ElcFactors& f = elcFactors();
    const double a = std::pow(10.0, 0.025 * level) - 1.14;
    const double sum = 0.00447 * a + f.b[band];
    return f.g[band] * std::log10(sum) - unitLevel[band] + 94.0;
}

std::list<ELCOctaveResults>* Results::elcGridList(std::int32_t complexType) {
    const int group = layoutGroup(complexType);
    return group < 0 ? nullptr : &elcGridOctaveResultsLists[static_cast<std::size_t>(group)];
}

bool Results::findElcCurve(const std::list<ELCOctaveResults>& list, double level) {
    for (const ELCOctaveResults& contour : list)
        if (contour.seqInfo.phon && *contour.seqInfo.phon == level)
            return true;
    return false;
}

const SeqInfo* Results::addElcCurve(std::list<ELCOctaveResults>& list, const ComplexResultType& type,
                                    double level, const SettingsInfo* settings, std::int32_t freqAgregLevel) {
    // A level that is not a number would never be found again, and every later call would add it anew.
    if (!std::isfinite(level) || findElcCurve(list, level))
        return nullptr;
    list.emplace_back();
    if (!fillContour(list.back(), type, level, settings, freqAgregLevel)) {
        list.pop_back();
        return nullptr;
    }
    return &list.back().seqInfo;
}

bool Results::addElcGrid(std::int32_t complexType, const std::vector<double>& levels,
                         const SettingsInfo* settings, std::int32_t freqAgregLevel) {
    std::list<ELCOctaveResults>* list = elcGridList(complexType);
    if (!list)
        return false;
    const ComplexResultType type(elcSimpleType, complexType, ComplexResultType::extraOrdinary);
    for (double level : levels)
        addElcCurve(*list, type, level, settings, freqAgregLevel);
    return true;
}

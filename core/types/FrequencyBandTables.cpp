#include "core/types/FrequencyBandTables.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace {

// Tolerance of comparisons with table entries: entries and the frequencies held by layouts pass
// through hundredths, so two equal frequencies may differ in their last bits.
constexpr double matchTolerance = 0.01;
constexpr double orderSlack = 1e-9;

constexpr std::array<double, 20> octaveTable = {
    0.125, 0.25, 0.5, 1, 2, 4, 8, 16, 31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 31500, 63000};

constexpr std::array<double, 60> thirdOctaveTable = {
    0.1,  0.125, 0.16, 0.2,  0.25, 0.315, 0.4,   0.5,   0.63,  0.8,   1,     1.25,  1.6,   2,     2.5,
    3.15, 4,     5,    6.3,  8,    10,    12.5,  16,    20,    25,    31.5,  40,    50,    63,    80,
    100,  125,   160,  200,  250,  315,   400,   500,   630,   800,   1000,  1250,  1600,  2000,  2500,
    3150, 4000,  5000, 6300, 8000, 10000, 12500, 16000, 20000, 25000, 31500, 40000, 50000, 63000, 80000,
};

double gridBase(int base) {
    return base == 10 ? std::pow(10.0, 0.3) : 2.0;
}

std::vector<double> makeGridTable(int octavesType, int base, int size) {
    double f0 = 0, r = 0;
    getBandGrid(octavesType, base, f0, r);
    std::vector<double> table;
    table.reserve(size);
    for (int i = 0; i < size; ++i)
        table.push_back(roundToNominal(f0 * std::pow(r, i)));
    return table;
}

struct Tables {
    std::vector<double> sixth2 = makeGridTable(2, 2, 90);
    std::vector<double> sixth10 = makeGridTable(2, 10, 90);
    std::vector<double> twelfth2 = makeGridTable(3, 2, 180);
    std::vector<double> twelfth10 = makeGridTable(3, 10, 180);
};

const Tables& tables() {
    static const Tables t;
    return t;
}
// Built during static initialisation so that later readers never race on the first use.
[[maybe_unused]] const Tables& tablesAtStart = tables();

}  // namespace

std::span<const double> getNominalFreqTable(int octavesType, int base) {
    const Tables& t = tables();
    switch (octavesType) {
        case 0:
            return octaveTable;
        case 1:
            return thirdOctaveTable;
        case 2:
            return base == 10 ? t.sixth10 : t.sixth2;
        case 3:
            return base == 10 ? t.twelfth10 : t.twelfth2;
        default:
            return {};
    }
}

void getBandGrid(int octavesType, int base, double& f0, double& r) {
    const double g = gridBase(base);
    switch (octavesType) {
        case 0:
            r = g;
            f0 = std::pow(g, -13) * 1000;
            break;
        case 1:
            r = std::pow(g, 1.0 / 3);
            f0 = std::pow(r, -40) * 1000;
            break;
        case 2:
            r = std::pow(g, 1.0 / 6);
            f0 = std::pow(r, -63) * 1000 * std::pow(g, 1.0 / 12);
            break;
        case 3:
            r = std::pow(g, 1.0 / 12);
            f0 = std::pow(r, -126) * 1000 * std::pow(g, 1.0 / 24);
            break;
        default:
            f0 = 0;
            r = 0;
            break;
    }
}

double roundToNominal(double f) {
    if (f < 5)
        return std::floor(f * 100 + 0.5) / 100;
    if (f < 50)
        return std::floor(f * 10 + 0.5) / 10;
    if (f < 500)
        return std::floor(f + 0.5);
    if (f < 5000)
        return std::floor(f / 10 + 0.5) * 10;
    if (f < 50000)
        return std::floor(f / 100 + 0.5) * 100;
    return std::floor(f / 1000 + 0.5) * 1000;
}

int findNominalFreq(double f, int octavesType, int base) {
    const auto table = getNominalFreqTable(octavesType, base);
    if (table.empty() || f < table.front() - matchTolerance - orderSlack)
        return -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (std::fabs(table[i] - f) <= matchTolerance + orderSlack)
            return static_cast<int>(i);
        if (table[i] > f)
            break;
    }
    return -1;
}

int findNominalFreqCeil(double f, int octavesType, int base) {
    const auto table = getNominalFreqTable(octavesType, base);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] >= f - orderSlack * std::fmax(1.0, std::fabs(f)))
            return static_cast<int>(i);
    }
    return -1;
}

int findNominalFreqFloor(double f, int octavesType, int base) {
    const auto table = getNominalFreqTable(octavesType, base);
    for (std::size_t i = table.size(); i-- > 0;) {
        if (table[i] <= f + orderSlack * std::fmax(1.0, std::fabs(f)))
            return static_cast<int>(i);
    }
    return -1;
}

int findNearestNominalFreq(double& f, int octavesType, int base) {
    const auto table = getNominalFreqTable(octavesType, base);
    if (table.empty())
        return -1;
    const int last = static_cast<int>(table.size()) - 1;
    int found = last;
    if (table.front() > f) {
        found = 0;
    } else if (f <= table.back()) {
        double previous = std::fabs(f - table[0]);
        for (int i = 1; i <= last; ++i) {
            const double d = std::fabs(f - table[i]);
            if (d > previous) {
                found = i - 1;
                break;
            }
            previous = d;
        }
    }
    f = table[found];
    return found;
}

int getNominalIndex(int i, double f, int octavesType, int base) {
    const int k = findNominalFreq(f, octavesType, base);
    return k < 0 ? -1 : k + i;
}

double getNominalBandFreq(int i, double f, int octavesType, int base) {
    return getTableFreq(getNominalIndex(i, f, octavesType, base), octavesType, base);
}

double getExactBandFreq(int i, double f, int octavesType, int base) {
    if (findNominalFreq(f, octavesType, base) < 0)
        return 0;
    return getGridFreq(getNominalIndex(i, f, octavesType, base), octavesType, base);
}

double getTableFreq(int k, int octavesType, int base) {
    const auto table = getNominalFreqTable(octavesType, base);
    if (k < 0 || k >= static_cast<int>(table.size()))
        return 0;
    return table[k];
}

double getGridFreq(int k, int octavesType, int base) {
    double f0 = 0, r = 0;
    getBandGrid(octavesType, base, f0, r);
    return f0 * std::pow(r, k);
}

BandRange getFullBandRange(int octavesType, int base) {
    const auto table = getNominalFreqTable(octavesType, base);
    if (table.empty())
        return {};
    return {0, static_cast<int>(table.size()), table.front()};
}

BandRange getExtendedBandRange(int octavesType, int base) {
    switch (octavesType) {
        case 0:
            return {3, 15, 1.0};
        case 1:
            return {9, 45, 0.8};
        default:
            return getFullBandRange(octavesType, base);
    }
}

BandRange getAudioBandRange(int octavesType, int base) {
    switch (octavesType) {
        case 0:
            return {8, 10, 31.5};
        case 1:
            return {23, 31, 20.0};
        case 2:
            return {29, 61, getTableFreq(29, 2, base)};
        case 3:
            return {58, 122, getTableFreq(58, 3, base)};
        default:
            return {};
    }
}

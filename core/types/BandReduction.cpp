#include "core/types/BandReduction.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/types/LevelMath.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

template <std::size_t N>
bool inList(std::int32_t code, const std::array<std::int32_t, N>& list) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

constexpr std::int32_t soundIntensitySubType = 25;
constexpr std::int32_t energySumSubType = 22;
constexpr std::int32_t averageLevelKind = 19;

double exchangeRateOf(const SeqInfo& info) {
    // Profile -1: the rate of the dose settings as a whole.
    if (info.settingsInfo)
        return info.settingsInfo->measureInfo.doseMeterInfo.getExchangeRate(-1);
    return 3.0;
}

}  // namespace

void BandEnergySum::add(double level, bool) {
    sum += vm::levels::power(level);
    ++fed;
}
double BandEnergySum::result() const {
    return fed == 0 ? noValue : vm::levels::powerLevel(sum);
}
void BandEnergySum::reset() {
    sum = 0;
    fed = 0;
}

void BandExtremum::add(double level, bool) {
    if (fed == 0 || (largest ? level > value : level < value))
        value = level;
    ++fed;
}
double BandExtremum::result() const {
    return fed == 0 ? noValue : value;
}
void BandExtremum::reset() {
    value = 0;
    fed = 0;
}

void BandAverageLevel::add(double level, bool) {
    sum += vm::levels::power(level, divisor);
    ++fed;
}
double BandAverageLevel::result() const {
    return fed == 0 ? noValue : vm::levels::powerLevel(sum / static_cast<double>(fed), divisor);
}
void BandAverageLevel::reset() {
    sum = 0;
    fed = 0;
}

void SimpleBlockFuncIntensityEx::add(double level, bool) {
    sums.add(level);
    ++fed;
}
double SimpleBlockFuncIntensityEx::result() const {
    // An energy sum: not divided by the count.
    return fed == 0 ? noValue : sums.level();
}
void SimpleBlockFuncIntensityEx::reset() {
    sums = {};
    fed = 0;
}

bool isRmsSpectrumKind(std::int32_t id) {
    static constexpr std::array<std::int32_t, 32> ids = {
        4,   6,   21,  67,  90,  32,  33,  46,  159, 160,   161,   164,   198, 23, 217, 232,
        235, 244, 245, 247, 248, 250, 269, 281, 288, 16428, 16429, 16430, 11,  12, 13,  14};
    return inList(id, ids) || (id >= 92 && id <= 97);
}

bool isMinSpectrumKind(std::int32_t id) {
    static constexpr std::array<std::int32_t, 4> ids = {3, 15, 44, 233};
    return inList(id, ids);
}

bool isPeakSpectrumKind(std::int32_t id) {
    static constexpr std::array<std::int32_t, 13> ids = {1,  2,   16,  17,  18,  45, 88,
                                                         89, 122, 123, 249, 268, 280};
    return inList(id, ids);
}

bool isOctaveSpectrumSubType(std::int32_t sub) {
    return (sub >= 4 && sub <= 8) || sub == 28 || sub == 29 || sub == 33 || sub == 34;
}

bool isFFTSpectrumSubType(std::int32_t sub) {
    return sub == 15 || sub == 16 || sub == 17 || sub == 21;
}

std::unique_ptr<BandReduction> makeBandReduction(const SeqInfo& info, bool fft) {
    const std::int32_t id = info.resultType.simple_type;
    const std::int32_t sub = info.resultType.complex_type;
    const bool spectrum = fft ? isFFTSpectrumSubType(sub) : isOctaveSpectrumSubType(sub);
    if (fft && sub == energySumSubType)
        return std::make_unique<BandEnergySum>();
    if (spectrum) {
        if (isRmsSpectrumKind(id) || id == 8 || id == 9)
            return std::make_unique<BandEnergySum>();
        if (isMinSpectrumKind(id))
            return std::make_unique<BandExtremum>(false);
        if (isPeakSpectrumKind(id))
            return std::make_unique<BandExtremum>(true);
    }
    if (fft && sub == soundIntensitySubType)
        return std::make_unique<SimpleBlockFuncIntensityEx>(0);
    if (spectrum && id == averageLevelKind)
        return std::make_unique<BandAverageLevel>(exchangeRateOf(info));
    return nullptr;
}

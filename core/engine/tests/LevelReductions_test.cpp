// The spectrum records aggregate bands with their own small reductions; the sequences reduce records
// with the scalar block functions. Both must reduce levels alike.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/SimpleBlockFunc.hpp"
#include "core/types/BandReduction.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

template <class F>
double reduce(F&& f, const std::vector<double>& levels) {
    std::int64_t tick = 0;
    for (double level : levels)
        f(level, DateTimeSpan(tick += 1000), 0);
    return f.result();
}

TEST(LevelReductionsTest, SpectrumAggregationReducesAsTheBlockFunctions) {
    const std::vector<double> levels = {62.0, 70.5, 48.0, 70.5};
    SettingsInfo settings;
    struct Case {
        std::string name;
        int simpleType;
        double exchangeRate;
        double expected;  // what the scalar block function gives
    };
    const double n = static_cast<double>(levels.size());
    const std::vector<Case> cases = {
        // The spectrum's energy sum is the block function's energy mean times the count.
        {"energy", 4, 3, reduce(SimpleBlockFuncRms(), levels) + 10 * std::log10(n)},
        {"largest", 1, 3, reduce(SimpleBlockFuncPeak(), levels)},
        {"smallest", 3, 3, reduce(SimpleBlockFuncMin(), levels)},
        // 3 dB takes the divisor 10 exactly on both sides.
        {"average level 3 dB", 19, 3, reduce(SimpleBlockFuncLav(3.0), levels)},
        {"average level 5 dB", 19, 5, reduce(SimpleBlockFuncLav(5.0), levels)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.measureInfo.doseMeterInfo.doseExchangeRate = static_cast<std::int32_t>(c.exchangeRate);
        SeqInfo info;
        info.resultType = ComplexResultType(c.simpleType, 6, 0);  // 1/3 octave
        info.settingsInfo = &settings;
        const std::unique_ptr<BandReduction> f = makeBandReduction(info, false);
        ASSERT_NE(f, nullptr);
        for (double level : levels)
            f->add(level, false);
        EXPECT_NEAR(f->result(), c.expected, 1e-9);
    }
    // The levels are spread enough for the divisor 3 / log10(2) to give another average.
    const double d = 3.0 / std::log10(2.0);
    double sum = 0;
    for (double level : levels)
        sum += std::pow(10.0, level / d);
    EXPECT_GT(std::fabs(reduce(SimpleBlockFuncLav(3.0), levels) - d * std::log10(sum / n)), 0.005);
}

}  // namespace

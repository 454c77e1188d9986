#include "core/units/UnitConv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

const double soundRef = 20 * std::log10(2e-5);
const double minusInf = -std::numeric_limits<double>::infinity();

struct Case {
    const char* name;
    std::function<std::unique_ptr<UnitConv>()> make;
    double in;
    double out;
};

// The worked values: 0 dB references of the vibration quantities, the non-metric units and the
// squared forms.
TEST(UnitConv, LevelsToLinearValues) {
    const Case cases[] = {
        {"94 dB SPL is 1 Pa", [] { return std::make_unique<DbToLinRef>(soundRef); }, 93.9794, 1.0},
        {"120 dB re 1e-6 m/s2", [] { return std::make_unique<AccDbToLinMetric>(0); }, 120, 1.0},
        {"180 dB re 1e-9 m/s", [] { return std::make_unique<VelDbToLinMetric>(0); }, 180, 1.0},
        {"240 dB re 1e-12 m", [] { return std::make_unique<DilDbToLinMetric>(0); }, 240, 1.0},
        {"reference shifts the level", [] { return std::make_unique<AccDbToLinMetric>(20); }, 100, 1.0},
        {"1 g", [] { return std::make_unique<AccDbToLinNonMetric>(0); }, 120 + 20 * 0.99169, 1.0},
        {"1 in/s", [] { return std::make_unique<VelDbToLinNonMetric>(0); }, 180, 1 / 0.0254},
        {"1 mil", [] { return std::make_unique<DilDbToLinNonMetric>(0); }, 240, 1 / 25.4e-6},
        {"(m/s2)^2", [] { return std::make_unique<AccDbToLinMetric10>(0); }, 140, 100.0},
        {"(m/s)^2", [] { return std::make_unique<VelDbToLinMetric10>(0); }, 180, 1.0},
        {"m^2", [] { return std::make_unique<DilDbToLinMetric10>(0); }, 220, 0.01},
        {"Pa^2", [] { return std::make_unique<DbToLinRef10>(soundRef); }, 93.9794, 1.0},
        {"plain 20 rule", [] { return std::make_unique<DbToLin>(); }, 40, 100.0},
        {"plain 10 rule", [] { return std::make_unique<DbToLin10>(); }, 40, 1e4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR((*c.make())(c.in), c.out, 1e-5 * c.out) << c.name;
    }
}

// A squared form must give the square of its plain form, also for the non-metric exponents.
TEST(UnitConv, SquaredFormsAreSquaresOfPlainForms) {
    const double ref = 3.5;
    const std::pair<std::unique_ptr<UnitConv>, std::unique_ptr<UnitConv>> pairs[] = {
        {std::make_unique<AccDbToLinMetric>(ref), std::make_unique<AccDbToLinMetric10>(ref)},
        {std::make_unique<VelDbToLinMetric>(ref), std::make_unique<VelDbToLinMetric10>(ref)},
        {std::make_unique<DilDbToLinMetric>(ref), std::make_unique<DilDbToLinMetric10>(ref)},
        {std::make_unique<AccDbToLinNonMetric>(ref), std::make_unique<AccDbToLinNonMetric10>(ref)},
        {std::make_unique<VelDbToLinNonMetric>(ref), std::make_unique<VelDbToLinNonMetric10>(ref)},
        {std::make_unique<DilDbToLinNonMetric>(ref), std::make_unique<DilDbToLinNonMetric10>(ref)},
        {std::make_unique<DbToLinRef>(ref), std::make_unique<DbToLinRef10>(ref)},
    };
    for (double level : {-20.0, 0.0, 87.3, 150.0}) {
        for (const auto& [plain, squared] : pairs) {
            const double p = (*plain)(level);
            EXPECT_NEAR((*squared)(level), p * p, 1e-9 * p * p) << level;
        }
    }
}

TEST(UnitConv, LinearToLevelRoundTrips) {
    const double ref = -2.5;
    const std::pair<std::unique_ptr<UnitConv>, std::unique_ptr<UnitConv>> pairs[] = {
        {std::make_unique<AccDbToLinMetric>(ref), std::make_unique<AccLinToDbMetric>(ref)},
        {std::make_unique<VelDbToLinMetric>(ref), std::make_unique<VelLinToDbMetric>(ref)},
        {std::make_unique<DilDbToLinMetric>(ref), std::make_unique<DilLinToDbMetric>(ref)},
        {std::make_unique<AccDbToLinNonMetric>(ref), std::make_unique<AccLinToDbNonMetric>(ref)},
        {std::make_unique<AccDbToLinMetric>(ref), std::make_unique<AccLinAbsToDbMetricEx>(ref)},
        {std::make_unique<VelDbToLinMetric>(ref), std::make_unique<VelLinAbsToDbMetricEx>(ref)},
        {std::make_unique<DilDbToLinMetric>(ref), std::make_unique<DilLinAbsToDbMetricEx>(ref)},
        {std::make_unique<DbToLinRef>(ref), std::make_unique<LinToDbRef>(ref)},
        {std::make_unique<DbToLinRef>(ref), std::make_unique<LinAbsToDbRefEx>(ref)},
        {std::make_unique<DbToLin>(), std::make_unique<LinToDb>()},
        {std::make_unique<DbToLin>(), std::make_unique<LinAbsToDbEx>()},
        {std::make_unique<DbToLin10>(), std::make_unique<LinToDb10Ex>()},
    };
    for (double level : {-30.0, 0.0, 94.0, 180.0}) {
        for (const auto& [toLin, toDb] : pairs) {
            EXPECT_NEAR((*toDb)((*toLin)(level)), level, 1e-9) << level;
        }
    }
}

TEST(UnitConv, ZeroAndNegativeInputsOfLevelForms) {
    EXPECT_EQ(LinAbsToDbEx()(-0.5), LinAbsToDbEx()(0.5));
    EXPECT_EQ(LinAbsToDbRefEx(3)(-0.5), LinAbsToDbRefEx(3)(0.5));
    EXPECT_EQ(AccLinAbsToDbMetricEx(0)(-2.0), AccLinAbsToDbMetricEx(0)(2.0));
    for (const double v :
         {LinAbsToDbEx()(0), LinToDbEx()(0), LinToDb10Ex()(0), LinToDbRefEx(5)(0), LinAbsToDbRefEx(5)(0),
          AccLinAbsToDbMetricEx(1)(0), VelLinAbsToDbMetricEx(1)(0), DilLinAbsToDbMetricEx(1)(0)}) {
        EXPECT_EQ(v, minusInf);
    }
    // Forms without Ex take the logarithm as it is.
    EXPECT_EQ(LinToDb()(0), minusInf);
    EXPECT_TRUE(std::isnan(LinToDbRef(0)(-1)));
    EXPECT_TRUE(std::isnan(AccLinToDbMetric(0)(-1)));
}

TEST(UnitConv, SoundIntensityKeepsTheSignOfTheLevel) {
    const IntensityDbToLin conv(20 * std::log10(1e-12));
    EXPECT_NEAR(conv(120), 1.0, 1e-12);
    EXPECT_NEAR(conv(90), 1e-3, 1e-15);
    EXPECT_NEAR(conv(-120), -1.0, 1e-12);
    EXPECT_NEAR(conv(-90), -1e-3, 1e-15);
    // 10 dB more is ten times the intensity.
    EXPECT_NEAR(conv(73) / conv(63), 10.0, 1e-9);
}

TEST(UnitConv, MetricToNonMetricAgreesWithTheLevelForms) {
    for (double level : {60.0, 120.0, 177.7}) {
        EXPECT_NEAR(AccLinMetricToLinNonMetric()(AccDbToLinMetric(0)(level)), AccDbToLinNonMetric(0)(level),
                    1e-12 * AccDbToLinNonMetric(0)(level));
        EXPECT_NEAR(VelLinMetricToLinNonMetric()(VelDbToLinMetric(0)(level)), VelDbToLinNonMetric(0)(level),
                    1e-12 * VelDbToLinNonMetric(0)(level));
        EXPECT_NEAR(DilLinMetricToLinNonMetric()(DilDbToLinMetric(0)(level)), DilDbToLinNonMetric(0)(level),
                    1e-12 * DilDbToLinNonMetric(0)(level));
    }
    // The g of the instruments is 10^0.99169 m/s², not the standard 9.80665.
    EXPECT_NEAR(AccLinMetricToLinNonMetric()(9.80665), 0.999610, 1e-6);
}

TEST(UnitConv, SoneToPhon) {
    const SoneToPhon conv;
    EXPECT_DOUBLE_EQ(conv(1), 40);
    EXPECT_DOUBLE_EQ(conv(2), 50);
    EXPECT_DOUBLE_EQ(conv(16), 80);
    EXPECT_NEAR(conv(0.5), 31.39, 0.01);
    EXPECT_DOUBLE_EQ(conv(0), 3);  // the power law gives 2.80
    EXPECT_TRUE(std::isnan(conv(std::numeric_limits<double>::quiet_NaN())));
}

TEST(UnitConv, SpeedsRotationAndAngle) {
    const Case cases[] = {
        {"km/h to m/s", [] { return std::make_unique<SpeedKmhToMs>(); }, 36, 10},
        {"m/s to mph", [] { return std::make_unique<SpeedMsToMph>(); }, 1609.344 / 3600, 1},
        {"mph to km/h", [] { return std::make_unique<SpeedMphToKmh>(); }, 100, 160.9344},
        {"mph to m/s", [] { return std::make_unique<SpeedMphToMs>(); }, 3600, 1609.344},
        {"m/s to km/h", [] { return std::make_unique<SpeedMsToKmh>(); }, 10, 36},
        {"km/h to mph", [] { return std::make_unique<SpeedKmhToMph>(); }, 1.609344, 1},
        {"rpm to rps", [] { return std::make_unique<RPMToRPS>(); }, 3000, 50},
        {"rad to deg", [] { return std::make_unique<RadiansToDegrees>(); }, 3.141592653589793 / 2, 90},
        {"transparent", [] { return std::make_unique<TransparentConv>(); }, -12.25, -12.25},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR((*c.make())(c.in), c.out, 1e-12 * std::fabs(c.out)) << c.name;
    }
    for (double v : {0.0, 1.0, 88.8}) {
        EXPECT_NEAR(SpeedMsToKmh()(SpeedKmhToMs()(v)), v, 1e-12);
        EXPECT_NEAR(SpeedMphToKmh()(SpeedKmhToMph()(v)), v, 1e-12);
        EXPECT_NEAR(SpeedMsToMph()(SpeedMphToMs()(v)), v, 1e-12);
    }
}

}  // namespace

#include "core/units/UnitConv.hpp"

#include <cmath>
#include <limits>

namespace {
constexpr double minusInfinity = -std::numeric_limits<double>::infinity();

// Decimal exponents of the non-metric units. The g exponent is the one the instruments use, slightly
// above log10(9.80665); the squared forms use exactly twice the plain ones.
constexpr double gExp = 0.99169;
constexpr double ipsExp = 1.595166283;  // log10(1 / 0.0254)
constexpr double milExp = 4.595166283;  // log10(1 / 25.4e-6)
constexpr double gExp2 = 1.98338;
constexpr double ipsExp2 = 3.190332566;
constexpr double milExp2 = 9.190332566;

constexpr double metersPerMile = 1609.344;

double pow10(double e) {
    return std::pow(10.0, e);
}
}  // namespace

double TransparentConv::operator()(const double& x) const {
    return x;
}

double DbToLin::operator()(const double& x) const {
    return pow10(x / 20);
}

double DbToLin10::operator()(const double& x) const {
    return pow10(x / 10);
}

double LinToDb::operator()(const double& x) const {
    return 20 * std::log10(x);
}

double LinToDb10::operator()(const double& x) const {
    return 10 * std::log10(x);
}

double LinToDb10Ex::operator()(const double& x) const {
    return x != 0 ? LinToDb10::operator()(x) : minusInfinity;
}

double LinToDbEx::operator()(const double& x) const {
    return x != 0 ? LinToDb::operator()(x) : minusInfinity;
}

double LinAbsToDbEx::operator()(const double& x) const {
    return LinToDbEx::operator()(std::fabs(x));
}

double DbToLinRef::operator()(const double& x) const {
    return pow10((x + ref) / 20);
}

double DbToLinRef10::operator()(const double& x) const {
    return pow10((x + ref) / 10);
}

double LinToDbRef::operator()(const double& x) const {
    return 20 * std::log10(x) - ref;
}

double LinToDbRefEx::operator()(const double& x) const {
    return x != 0 ? LinToDbRef::operator()(x) : minusInfinity;
}

double LinAbsToDbRefEx::operator()(const double& x) const {
    return LinToDbRefEx::operator()(std::fabs(x));
}

double IntensityDbToLin::operator()(const double& x) const {
    const double magnitude = pow10(std::fabs(x) / 10 + ref / 20);
    return std::signbit(x) ? -magnitude : magnitude;
}

double AccDbToLinMetric::operator()(const double& x) const {
    return pow10((x + ref) / 20 - 6);
}

double VelDbToLinMetric::operator()(const double& x) const {
    return pow10((x + ref) / 20 - 9);
}

double DilDbToLinMetric::operator()(const double& x) const {
    return pow10((x + ref) / 20 - 12);
}

double AccDbToLinNonMetric::operator()(const double& x) const {
    return pow10((x + ref) / 20 - 6 - gExp);
}

double VelDbToLinNonMetric::operator()(const double& x) const {
    return pow10((x + ref) / 20 - 9 + ipsExp);
}

double DilDbToLinNonMetric::operator()(const double& x) const {
    return pow10((x + ref) / 20 - 12 + milExp);
}

double AccDbToLinMetric10::operator()(const double& x) const {
    return pow10((x + ref) / 10 - 12);
}

double VelDbToLinMetric10::operator()(const double& x) const {
    return pow10((x + ref) / 10 - 18);
}

double DilDbToLinMetric10::operator()(const double& x) const {
    return pow10((x + ref) / 10 - 24);
}

double AccDbToLinNonMetric10::operator()(const double& x) const {
    return pow10((x + ref) / 10 - 12 - gExp2);
}

double VelDbToLinNonMetric10::operator()(const double& x) const {
    return pow10((x + ref) / 10 - 18 + ipsExp2);
}

double DilDbToLinNonMetric10::operator()(const double& x) const {
    return pow10((x + ref) / 10 - 24 + milExp2);
}

double AccLinToDbMetric::operator()(const double& x) const {
    return 20 * (std::log10(x) + 6) - ref;
}

double VelLinToDbMetric::operator()(const double& x) const {
    return 20 * (std::log10(x) + 9) - ref;
}

double DilLinToDbMetric::operator()(const double& x) const {
    return 20 * (std::log10(x) + 12) - ref;
}

double AccLinToDbNonMetric::operator()(const double& x) const {
    return 20 * (std::log10(x) + 6 + gExp) - ref;
}

double AccLinAbsToDbMetricEx::operator()(const double& x) const {
    return x != 0 ? AccLinToDbMetric::operator()(std::fabs(x)) : minusInfinity;
}

double VelLinAbsToDbMetricEx::operator()(const double& x) const {
    return x != 0 ? VelLinToDbMetric::operator()(std::fabs(x)) : minusInfinity;
}

double DilLinAbsToDbMetricEx::operator()(const double& x) const {
    return x != 0 ? DilLinToDbMetric::operator()(std::fabs(x)) : minusInfinity;
}

double AccLinMetricToLinNonMetric::operator()(const double& x) const {
    return x * pow10(-gExp);
}

double VelLinMetricToLinNonMetric::operator()(const double& x) const {
    return x * pow10(ipsExp);
}

double DilLinMetricToLinNonMetric::operator()(const double& x) const {
    return x * pow10(milExp);
}

double RPMToRPS::operator()(const double& x) const {
    return x / 60;
}

double RadiansToDegrees::operator()(const double& x) const {
    return x * 180 / 3.141592653589793;
}

double SoneToPhon::operator()(const double& x) const {
    if (x >= 1) {
        return 40 + 10 * std::log10(x) / std::log10(2.0);
    }
    // Below 1 sone the power law, floored at 3 phon. Not a number stays not a number: it is no value,
    // not a quiet one.
    const double phon = 40 * std::pow(x + 0.0005, 0.35);
    return phon < 3 ? 3.0 : phon;
}

double SpeedKmhToMs::operator()(const double& x) const {
    return x * 1000 / 3600;
}

double SpeedKmhToMph::operator()(const double& x) const {
    return x * 1000 / metersPerMile;
}

double SpeedMphToKmh::operator()(const double& x) const {
    return x * metersPerMile / 1000;
}

double SpeedMphToMs::operator()(const double& x) const {
    return x * metersPerMile / 3600;
}

double SpeedMsToKmh::operator()(const double& x) const {
    return x * 3600 / 1000;
}

double SpeedMsToMph::operator()(const double& x) const {
    return x * 3600 / metersPerMile;
}

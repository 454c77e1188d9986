#include "core/engine/SimpleBlockFunc.hpp"

#include <cmath>
#include <limits>

#include "core/types/LevelMath.hpp"

namespace {

double log10Count(std::int64_t n) {
    return std::log10(static_cast<double>(n));
}

}  // namespace

SimpleBlockFunc::SimpleBlockFunc(const double& parameter) : parameter_(parameter) {
    SimpleBlockFunc::reset();
}

void SimpleBlockFunc::reset() {
    accumulator_ = 0.0;
    BlockFunc<double>::reset();
}

bool SimpleBlockFunc::isEmpty() const {
    return validCount() == 0 || !std::isfinite(result());
}

// None

SimpleBlockFuncNone::SimpleBlockFuncNone(const double& parameter) : SimpleBlockFunc(parameter) {}

bool SimpleBlockFuncNone::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    accumulator_ = x;
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncNone::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                   int fillKind, const Count& kValid, const Count& kEmpty,
                                   const Count& kMissing) {
    if (fill_kind::hasValue(fillKind))
        accumulator_ = *value;
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

// Peak

SimpleBlockFuncPeak::SimpleBlockFuncPeak(const double& parameter) : SimpleBlockFunc(parameter) {}

void SimpleBlockFuncPeak::take(double x) {
    if (validCount() == 0 || x > accumulator_)
        accumulator_ = x;
}

bool SimpleBlockFuncPeak::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    take(x);
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncPeak::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                   int fillKind, const Count& kValid, const Count& kEmpty,
                                   const Count& kMissing) {
    if (fill_kind::hasValue(fillKind))
        take(*value);
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

// Min

SimpleBlockFuncMin::SimpleBlockFuncMin(const double& parameter) : SimpleBlockFunc(parameter) {}

void SimpleBlockFuncMin::take(double x) {
    if (validCount() == 0 || x < accumulator_)
        accumulator_ = x;
}

bool SimpleBlockFuncMin::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    take(x);
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncMin::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                  int fillKind, const Count& kValid, const Count& kEmpty,
                                  const Count& kMissing) {
    if (fill_kind::hasValue(fillKind))
        take(*value);
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

// Sum

SimpleBlockFuncSum::SimpleBlockFuncSum(const double& parameter) : SimpleBlockFunc(parameter) {}

bool SimpleBlockFuncSum::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    accumulator_ += x;
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncSum::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                  int fillKind, const Count& kValid, const Count& kEmpty,
                                  const Count& kMissing) {
    if (fill_kind::hasValue(fillKind))
        accumulator_ += *value;
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

// Rms

SimpleBlockFuncRms::SimpleBlockFuncRms(const double& parameter) : SimpleBlockFunc(parameter) {}

void SimpleBlockFuncRms::addLevel(double level) {
    accumulator_ += vm::levels::power(level);
}

bool SimpleBlockFuncRms::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    addLevel(x);
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncRms::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                  int fillKind, const Count& kValid, const Count& kEmpty,
                                  const Count& kMissing) {
    // A partial block without valid records carries no energy.
    if (fill_kind::hasValue(fillKind) && kValid > 0)
        addLevel(*value + 10.0 * log10Count(kValid));
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

double SimpleBlockFuncRms::result() const {
    if (validCount() <= 0)
        return 0.0;
    return vm::levels::powerLevel(accumulator_ / static_cast<double>(validCount()));
}

// Lav

double SimpleBlockFuncLav::divisor(double exchangeRate) {
    return vm::levels::lavDivisor(exchangeRate);
}

SimpleBlockFuncLav::SimpleBlockFuncLav(const double& exchangeRate) : SimpleBlockFunc(divisor(exchangeRate)) {}

void SimpleBlockFuncLav::addLevel(double level) {
    accumulator_ += vm::levels::power(level, parameter_);
}

bool SimpleBlockFuncLav::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    addLevel(x);
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncLav::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                  int fillKind, const Count& kValid, const Count& kEmpty,
                                  const Count& kMissing) {
    if (fill_kind::hasValue(fillKind) && kValid + kMissing > 0)
        addLevel(*value + parameter_ * log10Count(kValid + kMissing));
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

double SimpleBlockFuncLav::result() const {
    const Count n = validCount() + missingCount();
    if (n <= 0)
        return 0.0;
    // Only missing slots and no level give log10(0): isEmpty then says there is no value.
    return vm::levels::powerLevel(accumulator_ / static_cast<double>(n), parameter_);
}

bool SimpleBlockFuncLav::isEmpty() const {
    return validCount() + missingCount() == 0 || !std::isfinite(result());
}

// Tlav

SimpleBlockFuncTlav::SimpleBlockFuncTlav(const double& exchangeRate) : SimpleBlockFuncLav(exchangeRate) {
    SimpleBlockFuncTlav::reset();
}

void SimpleBlockFuncTlav::addLevel(double level) {
    // A record without a length carries no time weight (and would give log10(0)).
    if (recordLength_.GetTotalMilliseconds() < 1)
        return;
    totalLength_ += recordLength_;
    const double t = static_cast<double>(recordLength_.GetTotalMilliseconds()) / 1000.0;
    const double d = parameter_;
    accumulator_ += t * std::pow(10.0, (level - d * std::log10(t)) / d);
}

bool SimpleBlockFuncTlav::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                   int fillKind, const Count& kValid, const Count& kEmpty,
                                   const Count& kMissing) {
    // One record length per partial block, whatever its counts.
    // A partial block without slots adds its length but no energy.
    if (fill_kind::hasValue(fillKind))
        addLevel(kValid + kMissing > 0 ? *value + parameter_ * log10Count(kValid + kMissing)
                                       : -std::numeric_limits<double>::infinity());
    // Past SimpleBlockFuncLav's own step on purpose: its level formula is the one this replaces.
    return BlockFunc<double>::addBlock(  // NOLINT(bugprone-parent-virtual-call)
        value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

double SimpleBlockFuncTlav::result() const {
    if (totalLength_.GetTotalMilliseconds() < 1)
        return 0.0;
    const double s = static_cast<double>((totalLength_ + missingLength()).GetTotalMilliseconds()) / 1000.0;
    const double d = parameter_;
    return d * std::log10(accumulator_ / s) + d * std::log10(s);
}

void SimpleBlockFuncTlav::reset() {
    SimpleBlockFuncLav::reset();
    recordLength_ = DateTimeSpan();
    totalLength_ = DateTimeSpan();
}

bool SimpleBlockFuncTlav::isEmpty() const {
    return totalLength_.GetTotalMilliseconds() < 1 || SimpleBlockFuncLav::isEmpty();
}

// RunningLeq

SimpleBlockFuncRunningLeq::SimpleBlockFuncRunningLeq(const double& parameter) : SimpleBlockFunc(parameter) {
    SimpleBlockFuncRunningLeq::reset();
}

bool SimpleBlockFuncRunningLeq::operator()(const double& x, const DateTimeSpan& endTick,
                                           unsigned char status) {
    lastValue_ = x;
    return BlockFunc<double>::operator()(x, endTick, status);
}

bool SimpleBlockFuncRunningLeq::addBlock(const float* value, const DateTimeSpan& endTick,
                                         unsigned char status, int fillKind, const Count& kValid,
                                         const Count& kEmpty, const Count& kMissing) {
    if (fill_kind::hasValue(fillKind))
        lastValue_ = *value;
    return BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing);
}

void SimpleBlockFuncRunningLeq::reset() {
    SimpleBlockFunc::reset();
    lastValue_ = 0.0;
}

// GeomMean

SimpleBlockFuncGeomMean::SimpleBlockFuncGeomMean(const double& parameter) : SimpleBlockFunc(parameter) {}

void SimpleBlockFuncGeomMean::take(double x) {
    if (validCount() == 0)
        return;
    // log10 of 0 or of a negative value is not a number: the mean then has no value.
    const double lg = x > 0.0 ? std::log10(x) : std::nan("");
    accumulator_ += (lg - accumulator_) / static_cast<double>(validCount());
}

bool SimpleBlockFuncGeomMean::operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) {
    if (!BlockFunc<double>::operator()(x, endTick, status))
        return false;
    take(x);
    return true;
}

bool SimpleBlockFuncGeomMean::addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status,
                                       int fillKind, const Count& kValid, const Count& kEmpty,
                                       const Count& kMissing) {
    if (!BlockFunc<double>::addBlock(value, endTick, status, fillKind, kValid, kEmpty, kMissing))
        return false;
    if (fill_kind::hasValue(fillKind))
        take(*value);
    return true;
}

double SimpleBlockFuncGeomMean::result() const {
    return std::pow(10.0, accumulator_);
}

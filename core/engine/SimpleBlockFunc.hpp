#pragma once

// Scalar block functions: reductions of plain numbers, levels in dB among them. A level is reduced as a
// double in dB; the record types convert their hundredths before and after.
//
// A kind answers isEmpty when it has no value to give: no valid record, or a computation that came out
// infinite or not a number (a logarithm of zero or of a negative value). Owners treat that block or
// field as having no value.

#include "core/engine/BlockFunc.hpp"

class SimpleBlockFunc : public BlockFunc<double> {
public:
    using BlockFunc<double>::operator();

    explicit SimpleBlockFunc(const double& parameter = 0.0);
    SimpleBlockFunc(const SimpleBlockFunc&) = default;
    SimpleBlockFunc& operator=(const SimpleBlockFunc&) = default;

    void reset() override;
    double result() const override { return accumulator_; }
    float resultAsFloat() const override { return static_cast<float>(result()); }
    bool isEmpty() const override;

    // Kinds that reduce through levels add a level here.
    virtual void addLevel(double level) { (void)level; }

    double accumulator() const { return accumulator_; }
    double parameter() const { return parameter_; }

protected:
    double accumulator_ = 0.0;
    double parameter_ = 0.0;
};

// The last value of the block.
class SimpleBlockFuncNone : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncNone(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
};

// The largest value; the first value of a block replaces the accumulator whatever it is.
class SimpleBlockFuncPeak : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncPeak(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;

private:
    void take(double x);
};

// The smallest value.
class SimpleBlockFuncMin : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncMin(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;

private:
    void take(double x);
};

// The sum of the values (counts and durations).
class SimpleBlockFuncSum : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncSum(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
};

// Energy mean of levels: 10 log10 of the mean of 10^(L/10). A partial block weighs by its valid count.
class SimpleBlockFuncRms : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncRms(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
    double result() const override;
    void addLevel(double level) override;
};

// Average level at an exchange rate q: the divisor is d = q / log10(2), but exactly 10 for 3 dB.
// Missing slots count in the mean with no energy.
class SimpleBlockFuncLav : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    // The exchange rate in dB.
    explicit SimpleBlockFuncLav(const double& exchangeRate);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
    double result() const override;
    void addLevel(double level) override;
    bool isEmpty() const override;

    // The divisor for an exchange rate.
    static double divisor(double exchangeRate);
};

// Lav over an explicit time base: each level weighs by the record length told through onStep, and
// missing length counts in the time base.
class SimpleBlockFuncTlav : public SimpleBlockFuncLav {
public:
    using SimpleBlockFuncLav::operator();
    explicit SimpleBlockFuncTlav(const double& exchangeRate);
    // Sets the record length; the base step stays 0, so breaks add length but no missing slots.
    void onStep(const DateTimeSpan& step) override { recordLength_ = step; }
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
    double result() const override;
    void addLevel(double level) override;
    void reset() override;
    bool isEmpty() const override;

    const DateTimeSpan& recordLength() const { return recordLength_; }
    const DateTimeSpan& totalLength() const { return totalLength_; }

private:
    DateTimeSpan recordLength_;
    DateTimeSpan totalLength_;
};

// The last value, for running levels.
class SimpleBlockFuncRunningLeq : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncRunningLeq(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
    double result() const override { return lastValue_; }
    void reset() override;

private:
    double lastValue_ = 0.0;
};

// Geometric mean, kept as a running mean of log10 of the values. A value of 0 or below leaves the
// block without a value.
class SimpleBlockFuncGeomMean : public SimpleBlockFunc {
public:
    using SimpleBlockFunc::operator();
    explicit SimpleBlockFuncGeomMean(const double& parameter = 0.0);
    bool operator()(const double& x, const DateTimeSpan& endTick, unsigned char status) override;
    bool addBlock(const float* value, const DateTimeSpan& endTick, unsigned char status, int fillKind,
                  const Count& kValid, const Count& kEmpty, const Count& kMissing) override;
    double result() const override;

private:
    void take(double x);
};

#pragma once

// Reductions that join neighbouring bands or lines when a spectrum is aggregated. The result kind of
// the spectrum decides which one applies.

#include <cstdint>
#include <memory>

#include "core/types/LevelMath.hpp"

class SeqInfo;

class BandReduction {
public:
    virtual ~BandReduction() = default;
    // A level in dB with the spectrum's overload flag.
    virtual void add(double level, bool overload) = 0;
    // Levels fed since the last reset.
    std::int64_t count() const { return fed; }
    // The reduced level in dB; NaN when it has no value.
    virtual double result() const = 0;
    virtual void reset() = 0;

protected:
    std::int64_t fed = 0;
};

// Energy sum: 10·log10 of the sum of 10^(L/10), not divided by the count.
class BandEnergySum : public BandReduction {
public:
    void add(double level, bool) override;
    double result() const override;
    void reset() override;

private:
    double sum = 0;
};

// Smallest or largest level fed.
class BandExtremum : public BandReduction {
public:
    explicit BandExtremum(bool largest) : largest(largest) {}
    void add(double level, bool) override;
    double result() const override;
    void reset() override;

private:
    bool largest;
    double value = 0;
};

// Average level with an exchange rate q: d · log10 of the mean of 10^(L/d), d = q/log10(2) (exactly
// 10 for 3 dB, as the sequences' average level has it).
class BandAverageLevel : public BandReduction {
public:
    explicit BandAverageLevel(double exchangeRate)
        : divisor(vm::levels::lavDivisor(exchangeRate > 0 ? exchangeRate : 3.0)) {}
    void add(double level, bool) override;
    double result() const override;
    void reset() override;

private:
    double divisor;
    double sum = 0;
};

// Energy sum of signed sound-intensity levels: a negative level stands for an intensity flowing the
// other way. The result carries the sign of the net intensity; it has no value when both directions
// cancel exactly.
class SimpleBlockFuncIntensityEx : public BandReduction {
public:
    explicit SimpleBlockFuncIntensityEx(double param = 0) : param(param) {}
    void add(double level, bool overload) override;
    double result() const override;
    void reset() override;

    double parameter() const { return param; }
    double positiveSum() const { return sums.positive; }
    double negativeSum() const { return sums.negative; }

private:
    double param;
    vm::levels::SignedEnergy sums;
};

// The reduction of an octave (fft false) or FFT spectrum of this kind; null when such spectra are not
// aggregated.
std::unique_ptr<BandReduction> makeBandReduction(const SeqInfo& info, bool fft);

// Result kinds that the reductions tell apart.
bool isRmsSpectrumKind(std::int32_t simpleType);
bool isMinSpectrumKind(std::int32_t simpleType);
bool isPeakSpectrumKind(std::int32_t simpleType);
bool isOctaveSpectrumSubType(std::int32_t complexType);
bool isFFTSpectrumSubType(std::int32_t complexType);

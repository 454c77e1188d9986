#pragma once

#include <optional>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/BitMask.hpp"
#include "core/types/FFTFreqInfo.hpp"
#include "core/types/FrequencyTotal.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SpectrumInfo.hpp"

struct ReferenceLevels;

// One narrow-band spectrum: a level per FFT line, lowest line first, then the broadband totals. The
// undefined level passes through every operation unchanged.
class FFTResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    FFTResults() = default;
    explicit FFTResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    FFTResults(const FFTResults&) = default;
    FFTResults& operator=(const FFTResults&) = default;
    FFTResults(FFTResults&&) = default;
    FFTResults& operator=(FFTResults&&) = default;
    ~FFTResults() override = default;

    virtual bool hasSameInfo(const FFTResults& other) const { return seqInfo == other.seqInfo; }
    // Value i; throws std::out_of_range outside the values rather than reading beyond them.
    virtual Db100& getLineValue(int i) { return fft.at(static_cast<std::size_t>(i)); }
    virtual const std::vector<Db100>& getFFT() const { return fft; }
    virtual void setFFT(const std::vector<Db100>& values) { fft = values; }
    virtual bool getOverload() const { return overload; }
    virtual bool isEmpty() const { return fft.empty(); }
    virtual int getCount() const { return static_cast<int>(fft.size()); }
    virtual const FFTFreqInfo& getFFTFreqInfo() const { return fftFreqInfo; }
    virtual void setFFTFreqInfo(const FFTFreqInfo& layout) { fftFreqInfo = layout; }
    virtual void clear();
    virtual void getValues(std::vector<double>& out) const;

    virtual void velocityToAcceleration(FFTResults& target, const ReferenceLevels& refLevels) const;
    virtual void displacementToAcceleration(FFTResults& target, const ReferenceLevels& refLevels) const;
    virtual void accelerationToVelocity(FFTResults& target, const ReferenceLevels& refLevels) const;
    virtual void displacementToVelocity(FFTResults& target, const ReferenceLevels& refLevels) const;
    virtual void accelerationToDisplacement(FFTResults& target, const ReferenceLevels& refLevels) const;
    virtual void velocityToDisplacement(FFTResults& target, const ReferenceLevels& refLevels) const;
    virtual void convertQuantity(FFTResults& target, const ReferenceLevels& refLevels, int quantity) const;

    virtual bool aggregate(FFTResults& target, int level, bool checkOnly) const;
    virtual Db100 getValueWithStatus(int i, int& status) const;
    virtual int cutToRange(FFTResults& target, const FrequencyTotal& from, const FrequencyTotal& to) const;
    virtual bool isTotalValid(int i) const;
    // Highest line level, never a total; -1 when there is none.
    virtual int getMaxLineIndex() const;

    SpectrumInfo spectInfo;
    FFTFreqInfo fftFreqInfo;
    bool overload = false;
    std::vector<Db100> fft;
    std::optional<BitMask> toneMarks;
    // One bit per total valid for the current quantity; set by the quantity conversion, not stored.
    std::optional<BitMask> totalsMask;

private:
    void convert(FFTResults& target, const ReferenceLevels& refLevels, int from, int to) const;
};

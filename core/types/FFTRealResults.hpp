#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/types/FFTResults.hpp"

// A narrow-band spectrum of real values (magnitude, phase or coherence of a cross spectrum), with the
// layout and settings of the FFT record it came from.
class FFTRealResults : public FFTResults {
public:
    // Class version of the stored form: csChannelNo from 1.
    static constexpr unsigned int classVersion = 1;

    FFTRealResults() = default;
    explicit FFTRealResults(const SeqInfo& info) : FFTResults(info) {}
    // From parsed cross-spectrum data: `vectors` as the parser reads them, `csChannelNo` the channel the
    // cross spectrum was taken against.
    FFTRealResults(const std::array<std::vector<double>, 3>& vectors, const ComplexResultType& resultType,
                   const FFTResults& source, std::optional<std::int32_t> csChannelNo);
    FFTRealResults(const FFTRealResults&) = default;
    FFTRealResults& operator=(const FFTRealResults&) = default;
    FFTRealResults(FFTRealResults&&) = default;
    FFTRealResults& operator=(FFTRealResults&&) = default;
    ~FFTRealResults() override = default;

    bool isEmpty() const override { return realFFT.empty(); }
    int getCount() const override { return static_cast<int>(realFFT.size()); }
    void getValues(std::vector<double>& out) const override { out = realFFT; }

    virtual bool hasSameInfo(const FFTRealResults& other) const { return seqInfo == other.seqInfo; }
    using FFTResults::hasSameInfo;
    virtual bool aggregateReal(FFTRealResults& target, int level) const;
    virtual double getRealValue(int i, int& status) const;
    virtual int cutRealToRange(FFTRealResults& target, const FrequencyTotal& from,
                               const FrequencyTotal& to) const;

    // The user's name, or the kind's name with the two channels of the cross spectrum.
    void getDisplayName(std::wstring& out) const;

    std::vector<double> realFFT;
    std::optional<std::int32_t> csChannelNo;  // version 1
};

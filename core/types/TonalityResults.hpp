#pragma once

#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/Perc.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Tonality analysis of one measurement: the two spectra it was computed from, its settings, the
// tones found and the penalty they give.
class TonalityResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    TonalityResults() = default;
    explicit TonalityResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    TonalityResults(const TonalityResults&) = default;
    TonalityResults& operator=(const TonalityResults&) = default;
    ~TonalityResults() override = default;

    // The two spectra carry descriptors of their own: they take the setup too.
    void attachSettings(const SettingsInfo* settings) override {
        ResultBaseEx<SeqInfo>::attachSettings(settings);
        shortBandFFT.attachSettings(settings);
        fullBandFFT.attachSettings(settings);
    }

    FFTResults shortBandFFT;
    FFTResults fullBandFFT;
    Perc maxToneBand;
    Db10 toneSeekCriteria;
    Perc regressionRange;
    Db10 toneBand;
    double deltaFreq = 0.0;  // line spacing, Hz
    Db10 tonePenalty;
    Db10 toneLevel;
    Db10 noiseLevel;
    Db10 tonalAudibility;
    std::int32_t cbCenterLine = 0;  // centre line of the critical band
    std::int32_t toneCount = 0;
    std::vector<std::int32_t> tones;  // lines of the tones found
};

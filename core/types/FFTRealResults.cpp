#include "core/types/FFTRealResults.hpp"

#include <algorithm>
#include <cmath>

#include "core/types/BandValues.hpp"

namespace {

constexpr std::int32_t crossSpectrumSubType = 27;
constexpr std::int32_t magnitudeKind = 80;
constexpr std::int32_t phaseKind = 81;
constexpr std::int32_t coherenceKind = 82;

}  // namespace

FFTRealResults::FFTRealResults(const std::array<std::vector<double>, 3>& vectors,
                               const ComplexResultType& resultType, const FFTResults& source,
                               std::optional<std::int32_t> csChannelNo)
    : FFTResults(source.seqInfo), csChannelNo(csChannelNo) {
    seqInfo.seqType = SeqInfo::calcChannelLevel;
    seqInfo.resultType = resultType;
    spectInfo = source.spectInfo;
    fftFreqInfo = source.fftFreqInfo;
    const std::int32_t id = resultType.simple_type;
    const std::int32_t sub = resultType.complex_type;
    if (sub == crossSpectrumSubType && id == magnitudeKind) {
        const std::size_t n = std::min(vectors[0].size(), vectors[1].size());
        realFFT.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            realFFT.push_back(std::hypot(vectors[0][i], vectors[1][i]));
    } else if (sub == crossSpectrumSubType && id == phaseKind) {
        realFFT = vectors[2];
    } else if (sub == 0 && id == coherenceKind) {
        realFFT = vectors[0];
    }
}

bool FFTRealResults::aggregateReal(FFTRealResults& target, int level) const {
    target = *this;
    return level < 2;
}

double FFTRealResults::getRealValue(int i, int& status) const {
    if (i < 0 || i >= static_cast<int>(realFFT.size())) {
        status = vm::spectrum::statusNoValue;
        return 0.0;
    }
    status = vm::spectrum::statusValid;
    return realFFT[static_cast<std::size_t>(i)];
}

int FFTRealResults::cutRealToRange(FFTRealResults& target, const FrequencyTotal& from,
                                   const FrequencyTotal& to) const {
    FFTRealResults out = *this;
    int first = -1;
    if (fft.empty()) {
        // Real values alone: the layout decides the lines.
        if (!(to < from))
            first = fftFreqInfo.cutToRange(out.fftFreqInfo, from, to);
    } else {
        first = cutToRange(out, from, to);
    }
    const auto count = static_cast<std::size_t>(std::max(0, out.fftFreqInfo.getCount()));
    if (first < 0 || static_cast<std::size_t>(first) + count > realFFT.size()) {
        target = *this;
        return -1;
    }
    out.realFFT.assign(realFFT.begin() + first, realFFT.begin() + first + static_cast<std::ptrdiff_t>(count));
    target = std::move(out);
    return first;
}

void FFTRealResults::getDisplayName(std::wstring& out) const {
    if (!seqInfo.userName.empty()) {
        out = seqInfo.userName;
        return;
    }
    out = seqInfo.getText();
    if (csChannelNo && seqInfo.chan >= 0)
        out += L" (" + std::to_wstring(seqInfo.chan + 1) + L"-" + std::to_wstring(*csChannelNo) + L")";
}

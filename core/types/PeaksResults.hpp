#pragma once
// A spectrum with the bands (octave) or lines (FFT) that were detected as peaks. Only the peaks carry
// values: every other band reads as no value. Conversions of the spectrum keep the peak indices.

#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/OctaveResults.hpp"

struct ReferenceLevels;

namespace peaks_detail {
inline const std::vector<Db100>& bandsOf(const OctaveResults& r) {
    return r.getOctaves();
}
inline const std::vector<Db100>& bandsOf(const FFTResults& r) {
    return r.getFFT();
}
// The quantity a spectrum holds by its filter: 0 acceleration (and every sound filter), 1 velocity,
// 2 displacement.
int sourceQuantity(const SpectrumInfo& spectInfo);
}  // namespace peaks_detail

template <class T>
class PeaksResults : public T {
public:
    PeaksResults() = default;
    explicit PeaksResults(const T& spectrum) : T(spectrum) {}
    PeaksResults(const PeaksResults&) = default;
    PeaksResults& operator=(const PeaksResults&) = default;
    ~PeaksResults() override = default;

    // Position of the band in `peaks`, or -1. `peaks` is ascending, so the scan stops at a larger index.
    int findPeakIndex(std::int32_t band) const {
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            if (peaks[i] == band)
                return static_cast<int>(i);
            if (peaks[i] > band)
                break;
        }
        return -1;
    }

    // Status 3 outside the bands, 2 for a band that is no peak (value 0), 0 with the band's value.
    Db100 getValueWithStatus(int i, int& status) const override {
        const std::vector<Db100>& bands = peaks_detail::bandsOf(*this);
        if (i < 0 || i >= static_cast<int>(bands.size())) {
            status = 3;
            return Db100();
        }
        if (findPeakIndex(i) < 0) {
            status = 2;
            return Db100();
        }
        status = 0;
        return bands[static_cast<std::size_t>(i)];
    }

    virtual bool getPeakValue(int band, Db100& value) const {
        const std::vector<Db100>& bands = peaks_detail::bandsOf(*this);
        if (band < 0 || band >= static_cast<int>(bands.size()) || findPeakIndex(band) < 0)
            return false;
        value = bands[static_cast<std::size_t>(band)];
        return true;
    }

    void velocityToAcceleration(T& target, const ReferenceLevels& ref) const override {
        T::velocityToAcceleration(target, ref);
        copyPeaksTo(target);
    }
    void displacementToAcceleration(T& target, const ReferenceLevels& ref) const override {
        T::displacementToAcceleration(target, ref);
        copyPeaksTo(target);
    }
    void accelerationToVelocity(T& target, const ReferenceLevels& ref) const override {
        T::accelerationToVelocity(target, ref);
        copyPeaksTo(target);
    }
    void displacementToVelocity(T& target, const ReferenceLevels& ref) const override {
        T::displacementToVelocity(target, ref);
        copyPeaksTo(target);
    }
    void accelerationToDisplacement(T& target, const ReferenceLevels& ref) const override {
        T::accelerationToDisplacement(target, ref);
        copyPeaksTo(target);
    }
    void velocityToDisplacement(T& target, const ReferenceLevels& ref) const override {
        T::velocityToDisplacement(target, ref);
        copyPeaksTo(target);
    }

    // Kinds 0 to 2: a copy of this record converted from the quantity of its filter; any other kind goes
    // to the spectrum's own conversion. `peaks` follows either way.
    void convertQuantity(T& target, const ReferenceLevels& ref, int quantity) const override {
        if (quantity < 0 || quantity > 2) {
            T::convertQuantity(target, ref, quantity);
            copyPeaksTo(target);
            return;
        }
        if (auto* peaksTarget = dynamic_cast<PeaksResults*>(&target); peaksTarget != nullptr) {
            if (peaksTarget != this)
                *peaksTarget = *this;
        } else {
            target = static_cast<const T&>(*this);
        }
        const int source = peaks_detail::sourceQuantity(this->spectInfo);
        if (source == quantity)
            return;
        switch (quantity * 3 + source) {
            case 0 * 3 + 1:
                velocityToAcceleration(target, ref);
                break;
            case 0 * 3 + 2:
                displacementToAcceleration(target, ref);
                break;
            case 1 * 3 + 0:
                accelerationToVelocity(target, ref);
                break;
            case 1 * 3 + 2:
                displacementToVelocity(target, ref);
                break;
            case 2 * 3 + 0:
                accelerationToDisplacement(target, ref);
                break;
            default:
                velocityToDisplacement(target, ref);
                break;
        }
    }

    std::vector<std::int32_t> peaks;

private:
    void copyPeaksTo(T& target) const {
        if (auto* peaksTarget = dynamic_cast<PeaksResults*>(&target);
            peaksTarget != nullptr && peaksTarget != this)
            peaksTarget->peaks = peaks;
    }
};

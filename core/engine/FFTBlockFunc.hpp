#pragma once

#include "core/engine/BandBlockFunc.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/types/FFTResults.hpp"

// Reduces FFT spectra line by line with the scalar kind F.
template <class F>
class FFTBlockFunc : public BandBlockFunc<FFTResults, F, &FFTResults::fft> {
public:
    using BandBlockFunc<FFTResults, F, &FFTResults::fft>::BandBlockFunc;
};

#include "core/types/FFTSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<FFTSeqInfo>;

bool FFTSeqInfo::isCompatible(const FFTSeqInfo& other, bool loose) const {
    return fftFreqInfo == other.fftFreqInfo && (loose || spectInfo == other.spectInfo);
}

#include "core/types/WaveSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<WaveSeqInfo>;

bool WaveSeqInfo::isCompatible(const WaveSeqInfo& other, bool) const {
    return waveParam == other.waveParam;
}

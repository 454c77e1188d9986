#include "core/types/SoundIntensitySeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<SoundIntensitySeqInfo>;

bool SoundIntensitySeqInfo::isCompatible(const SoundIntensitySeqInfo& other, bool loose) const {
    return FFTSeqInfo::isCompatible(other, loose) && soundIntensityInfo == other.soundIntensityInfo;
}

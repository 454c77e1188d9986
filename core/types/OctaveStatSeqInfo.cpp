#include "core/types/OctaveStatSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<OctaveStatSeqInfo>;

bool OctaveStatSeqInfo::isCompatible(const OctaveStatSeqInfo& other, bool loose) const {
    return StatSeqInfo::isCompatible(other, loose) && octHistInfo == other.octHistInfo &&
           octFreqInfo == other.octFreqInfo && (loose || spectInfo == other.spectInfo);
}

#include "core/types/OctaveSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<OctaveSeqInfo>;

bool OctaveSeqInfo::isCompatible(const OctaveSeqInfo& other, bool loose) const {
    return octFreqInfo == other.octFreqInfo && (loose || spectInfo == other.spectInfo);
}

#include "core/types/RT60SeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<RT60SeqInfo>;

bool RT60SeqInfo::isCompatible(const RT60SeqInfo& other, bool) const {
    return octFreqInfo == other.octFreqInfo && rt60ResMask == other.rt60ResMask &&
           spectType == other.spectType;
}

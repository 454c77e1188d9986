#include "core/types/TonalitySeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<TonalitySeqInfo>;

bool TonalitySeqInfo::isCompatible(const TonalitySeqInfo& other, bool loose) const {
    return OctaveSeqInfo::isCompatible(other, loose);
}

#include "core/types/ForceExSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<ForceExSeqInfo>;

bool ForceExSeqInfo::isCompatible(const ForceExSeqInfo& other, bool) const {
    return mask == other.mask;
}

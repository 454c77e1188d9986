#include "core/types/ForceSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<ForceSeqInfo>;

bool ForceSeqInfo::isCompatible(const ForceSeqInfo&, bool) const {
    return true;
}

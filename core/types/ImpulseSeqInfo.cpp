#include "core/types/ImpulseSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<ImpulseSeqInfo>;

bool ImpulseSeqInfo::isCompatible(const ImpulseSeqInfo&, bool) const {
    return true;
}

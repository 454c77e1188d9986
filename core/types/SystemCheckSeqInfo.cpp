#include "core/types/SystemCheckSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<SystemCheckSeqInfo>;

bool SystemCheckSeqInfo::isCompatible(const SystemCheckSeqInfo& other, bool) const {
    return mask == other.mask;
}

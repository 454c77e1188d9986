#include "core/types/StatSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<StatSeqInfo>;

bool StatSeqInfo::isCompatible(const StatSeqInfo& other, bool) const {
    return statInfo == other.statInfo;
}

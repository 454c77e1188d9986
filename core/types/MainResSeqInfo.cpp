#include "core/types/MainResSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<MainResSeqInfo>;

bool MainResSeqInfo::isCompatible(const MainResSeqInfo& other, bool) const {
    return mainResValue1 == other.mainResValue1 && mainResValue2 == other.mainResValue2;
}

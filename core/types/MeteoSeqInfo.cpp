#include "core/types/MeteoSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<MeteoSeqInfo>;

bool MeteoSeqInfo::isCompatible(const MeteoSeqInfo& other, bool) const {
    return meteoResMask == other.meteoResMask && vecResCount == other.vecResCount;
}

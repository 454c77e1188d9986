#include "core/types/GPSSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<GPSSeqInfo>;

bool GPSSeqInfo::isCompatible(const GPSSeqInfo& other, bool) const {
    return mask == other.mask;
}

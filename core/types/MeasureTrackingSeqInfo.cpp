#include "core/types/MeasureTrackingSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<MeasureTrackingSeqInfo>;

bool MeasureTrackingSeqInfo::isCompatible(const MeasureTrackingSeqInfo& other, bool) const {
    return trackingParam1 == other.trackingParam1 && trackingParam2 == other.trackingParam2;
}

#include "core/types/HistogramSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<HistogramSeqInfo>;

bool HistogramSeqInfo::isCompatible(const HistogramSeqInfo& other, bool) const {
    return histInfo == other.histInfo;
}

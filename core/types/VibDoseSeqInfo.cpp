#include "core/types/VibDoseSeqInfo.hpp"

#include "core/types/ResultBase_impl.hpp"

template class ResultBaseEx<VibDoseSeqInfo>;

bool VibDoseSeqInfo::isCompatible(const VibDoseSeqInfo& other, bool loose) const {
    return doseParam1 == other.doseParam1 && doseParam2 == other.doseParam2 &&
           (loose || doseInfo == other.doseInfo);
}

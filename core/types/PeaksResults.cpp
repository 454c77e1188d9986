#include "core/types/PeaksResults.hpp"

namespace peaks_detail {

int sourceQuantity(const SpectrumInfo& spectInfo) {
    return spectInfo.filter.vibQuantity();
}

}  // namespace peaks_detail

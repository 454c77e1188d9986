#include "core/types/PeaksResults.hpp"

namespace peaks_detail {

int sourceQuantity(const SpectrumInfo& spectInfo) {
    const FilterType& f = spectInfo.filter;
    if (!f.vib)
        return 0;
    switch (f.filter) {
        case 4:
        case 5:
        case 6:
        case 7:
        case 15:
        case 25:
        case 150:
        case 151:
        case 152:
        case 153:
            return 1;
        case 8:
        case 9:
        case 10:
            return 2;
        default:
            return 0;
    }
}

}  // namespace peaks_detail

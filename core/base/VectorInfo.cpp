#include "core/base/VectorInfo.hpp"

#include <algorithm>

bool VectorInfo::isNoAxisSelected() const {
    return std::none_of(vectorOn.begin(), vectorOn.end(), [](bool on) { return on; });
}

bool VectorInfo::isSpecialVector() const {
    return (features & 0x2) != 0 || ((features & 0x1) != 0 && vectorType == 2);
}

bool VectorInfo::isAxisUsed(std::size_t axis) const {
    return axis < vectorCoefs.size() && axis < vectorOn.size() && vectorOn[axis] &&
           vectorCoefs[axis].int100 > 0;
}

bool VectorInfo::isUnitTriple(bool second) const {
    const std::size_t first = second ? 3 : 0;
    if (vectorCoefs.size() <= first + 2 || vectorOn.size() <= first + 2) {
        return false;
    }
    for (std::size_t i = first; i < first + 3; ++i) {
        if (vectorCoefs[i].int100 != 100 || !vectorOn[i]) {
            return false;
        }
    }
    return true;
}

std::optional<int> VectorInfo::getCommonQuantityClass(std::span<const VectorAxisChannel> channels) const {
    if (isSpecialVector()) {
        return 1;
    }
    if (isNoAxisSelected()) {
        return 0;
    }
    std::optional<int> common;
    const std::size_t axes = std::min(vectorCoefs.size(), vectorOn.size());
    for (std::size_t axis = 0; axis < axes; ++axis) {
        if (!isAxisUsed(axis) || axis >= channels.size()) {
            continue;
        }
        const VectorAxisChannel& channel = channels[axis];
        if (!channel.name.empty() || channel.quantityClasses.empty()) {
            continue;
        }
        const int cls = channel.quantityClasses.front();
        if (!common) {
            common = cls;
        } else if (*common != cls) {
            return std::nullopt;  // the axes measure different quantities
        }
    }
    return common;
}

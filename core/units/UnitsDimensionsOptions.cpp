#include "core/units/UnitsDimensionsOptions.hpp"

UnitsDimensionsOptions::Slot UnitsDimensionsOptions::slot(int unitKind) {
    switch (unitKind) {
        case 1:
            return &UnitsDimensionsOptions::pressurePrefix;
        case 2:
            return &UnitsDimensionsOptions::accPrefix;
        case 3:
            return &UnitsDimensionsOptions::velPrefix;
        case 4:
            return &UnitsDimensionsOptions::dilPrefix;
        case 12:
            return &UnitsDimensionsOptions::dosePrefix;
        case 9:
            return &UnitsDimensionsOptions::siPrefix;
        case 14:
            return &UnitsDimensionsOptions::timePrefix;
        default:
            return nullptr;
    }
}

bool UnitsDimensionsOptions::hasPrefix(int unitKind) {
    return slot(unitKind) != nullptr;
}

const PrefixInfo& UnitsDimensionsOptions::getPrefix(int unitKind) const {
    const Slot s = slot(unitKind);
    return s ? this->*s : defaultPrefix;
}

bool UnitsDimensionsOptions::setPrefix(int unitKind, const PrefixInfo& prefix) {
    const Slot s = slot(unitKind);
    if (!s) {
        return false;
    }
    this->*s = prefix;
    return true;
}

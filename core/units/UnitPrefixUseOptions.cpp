#include "core/units/UnitPrefixUseOptions.hpp"

UnitPrefixUseOptions::Flag UnitPrefixUseOptions::flag(int unitKind) {
    switch (unitKind) {
        case 1:
            return &UnitPrefixUseOptions::pressure;
        case 2:
            return &UnitPrefixUseOptions::acc;
        case 3:
            return &UnitPrefixUseOptions::vel;
        case 4:
            return &UnitPrefixUseOptions::dil;
        case 9:
            return &UnitPrefixUseOptions::si;
        case 12:
            return &UnitPrefixUseOptions::dose;
        case 14:
            return &UnitPrefixUseOptions::time;
        default:
            return nullptr;
    }
}

bool UnitPrefixUseOptions::isOn(int unitKind) const {
    const Flag f = flag(unitKind);
    return f && this->*f;
}

void UnitPrefixUseOptions::set(int unitKind, bool on) {
    if (const Flag f = flag(unitKind)) {
        this->*f = on;
    }
}

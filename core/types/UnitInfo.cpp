#include "core/types/UnitInfo.hpp"

#include "core/types/InstrumentModels.hpp"

bool UnitInfo::isM24() const {
    return GetUnitModelNumber(unitType, unitSubType) == instrument_models::code(L"M24");
}

bool UnitInfo::isM24SubType1or14or18() const {
    return isM24() && (unitSubType == 1 || unitSubType == 14 || unitSubType == 18);
}

bool UnitInfo::isM26() const {
    return GetUnitModelNumber(unitType, unitSubType) == instrument_models::code(L"M26");
}

#include "core/types/UnitInfo.hpp"

#include "core/types/InstrumentModels.hpp"

bool UnitInfo::isM24() const {
    return GetUnitModelNumber(unitType, unitSubType) == instrument_models::code(L"M24");
}

bool UnitInfo::isM24SubType1or14or18() const {
    return isM24() && (unitSubType == 1 || unitSubType == 14 || unitSubType == 18);
}

bool UnitInfo::isH51() const {
    return GetUnitModelNumber(unitType, unitSubType) == instrument_models::code(L"H51");
}

bool UnitInfo::isM26() const {
    return GetUnitModelNumber(unitType, unitSubType) == instrument_models::code(L"M26");
}

bool UnitInfo::isModel(std::wstring_view model) const {
    const auto code = instrument_models::code(model);
    return code && GetUnitModelNumber(unitType, unitSubType) == *code;
}

bool UnitInfo::isInFamily(std::wstring_view family) const {
    const auto digit = instrument_models::familyDigit(family);
    return digit && GetUnitModelNumber(unitType, unitSubType) % 100 / 10 == *digit;
}

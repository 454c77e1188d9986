#include "core/units/UnitsConverterVector.hpp"

UnitsConverterVector::UnitsConverterVector(UnitSetting unitTypeSetting_, const ReferenceLevels& refLevels_,
                                           std::optional<int> commonQuantityClass)
    : UnitsConverter(commonQuantityClass ? unitTypeSetting_ : UnitSetting::constant(unitDecibels), refLevels_,
                     commonQuantityClass.value_or(quantityAcceleration)) {}

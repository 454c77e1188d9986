#include "core/units/UnitsConverterVector.hpp"

UnitsConverterVector::UnitsConverterVector(UnitSetting unitTypeSetting_, const ReferenceLevels& refLevels_,
                                           std::optional<int> commonQuantityClass)
    : UnitsConverter(commonQuantityClass ? unitTypeSetting_ : UnitSetting::constant(unitDecibels), refLevels_,
                     commonQuantityClass.value_or(quantityAcceleration)) {}

UnitsConverterVector::UnitsConverterVector(UnitSetting unitTypeSetting_,
                                           std::span<const VectorAxisChannel> channels,
                                           const ReferenceLevels& refLevels_, const VectorInfo& vectorInfo)
    : UnitsConverterVector(unitTypeSetting_, refLevels_, vectorInfo.getCommonQuantityClass(channels)) {}

#pragma once
// A vector result (several measurement axes combined) shown in the unit of the quantity its axes have
// in common; in dB when they have none.

#include <optional>

#include "core/units/UnitsConverter.hpp"

class UnitsConverterVector : public UnitsConverter {
public:
    // `commonQuantityClass`: the quantity class the vector's used axes share (0-2), if any.
    UnitsConverterVector(UnitSetting unitTypeSetting, const ReferenceLevels& refLevels,
                         std::optional<int> commonQuantityClass);
};

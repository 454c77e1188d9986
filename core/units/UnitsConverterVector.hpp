#pragma once
// A vector result (several measurement axes combined) shown in the unit of the quantity its axes have
// in common; in dB when they have none.

#include <optional>
#include <span>

#include "core/base/VectorInfo.hpp"
#include "core/units/UnitsConverter.hpp"

class UnitsConverterVector : public UnitsConverter {
public:
    // `commonQuantityClass`: the quantity class the vector's used axes share (0-2), if any.
    UnitsConverterVector(UnitSetting unitTypeSetting, const ReferenceLevels& refLevels,
                         std::optional<int> commonQuantityClass);
    // The common quantity of the vector's axes over the channel descriptions of the results.
    UnitsConverterVector(UnitSetting unitTypeSetting, std::span<const VectorAxisChannel> channels,
                         const ReferenceLevels& refLevels, const VectorInfo& vectorInfo);
};

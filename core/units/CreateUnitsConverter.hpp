#pragma once
// The units converter for a result kind, and the unit kind under which a sequence's unit prefix is
// stored (UnitsDimensionsOptions).

#include <memory>
#include <optional>

#include "core/types/ComplexResultType.hpp"
#include "core/units/UnitsConverter.hpp"

class ProfileInfo;
class SeqInfo;

// A new converter for the result kind; `profile` may be null.
std::unique_ptr<UnitsConverter> CreateUnitsConverter(const ComplexResultType& resultType,
                                                     UnitSetting unitTypeSetting,
                                                     const ReferenceLevels& refLevels,
                                                     const ProfileInfo* profile, bool vibration);

// The unit kind (0-28) of a result: 1 sound pressure, 2 acceleration, 3 velocity, 4 displacement,
// 9 sound intensity, 12 vibration dose, 14 time ... (0 no particular kind). `channelMode` is the mode of
// the result's channel (0 vibration, 1 acoustic) when it has one; `profile` may be null; the quantity
// setting is read for vibration results without a profile.
int GetUnitsConverterType(const ComplexResultType& resultType, std::optional<int> channelMode,
                          const ProfileInfo* profile, UnitSetting quantitySetting);

// The same for a sequence, by its result kind, its channel and profile records.
int GetUnitsConverterType(const SeqInfo& seqInfo, UnitSetting quantitySetting);

#pragma once
// Sound intensity: a level in dB, or W/m² (with the sign of the flow) for any other unit type.

#include "core/units/UnitsConverter.hpp"

class UnitsConverterSoundIntensity : public UnitsConverter {
public:
    explicit UnitsConverterSoundIntensity(UnitSetting unitTypeSetting);

protected:
    void selectFor(const Requested& requested) override;
};

#pragma once
// Loudness, stored in sone: shown in sone, or in phon when the setting says so.

#include "core/units/UnitsConverter.hpp"

class UnitsConverterLoudness : public UnitsConverter {
public:
    explicit UnitsConverterLoudness(UnitSetting unitTypeSetting);

protected:
    void selectFor(const Requested& requested) override;
};

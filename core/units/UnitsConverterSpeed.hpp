#pragma once
// Speeds, stored in the instrument's unit, shown in the unit the speed-unit setting asks for.

#include "core/units/UnitsConverter.hpp"

class UnitsConverterSpeed : public UnitsConverter {
public:
    // Speed units.
    static constexpr int speedKmh = 0;
    static constexpr int speedMs = 1;
    static constexpr int speedMph = 2;

    UnitsConverterSpeed(UnitSetting speedUnitSetting, int sourceSpeedUnit);

    int getCurrentSpeedUnit() const { return currentSpeedUnit; }

protected:
    void selectFor(const Requested& requested) override;
    bool isSelectedFor(const Requested& requested) const override;
    int readOther(const AppSettings* app) const override { return speedUnitSetting.read(app); }
    bool readsApplication() const override;

private:
    UnitSetting speedUnitSetting;
    int currentSpeedUnit = -1;
    int sourceSpeedUnit;
};

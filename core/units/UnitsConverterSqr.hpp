#pragma once
// Squared units: (m/s²)², Pa^2, g² ... for values shown as energies.

#include "core/units/UnitsConverter.hpp"

class UnitsConverterSqr : public UnitsConverter {
public:
    UnitsConverterSqr(UnitSetting unitTypeSetting, bool vibration, int quantity,
                      const ReferenceLevels& refLevels);

    void selectVibrationLinear() override;
    void selectVibrationNonMetric() override;
    void selectPressureLinear() override;
};

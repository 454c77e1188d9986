#pragma once
// Motion sickness dose value: always metric, m/s^1.5.

#include "core/units/UnitsConverter.hpp"

class UnitsConverterMSDV : public UnitsConverter {
public:
    UnitsConverterMSDV(UnitSetting unitTypeSetting, const ReferenceLevels& refLevels);

    void selectVibrationLinear() override;
    void selectVibrationNonMetric() override;
};

#include "core/units/UnitsConverterMSDV.hpp"

#include "core/units/UnitTexts.hpp"

UnitsConverterMSDV::UnitsConverterMSDV(UnitSetting unitTypeSetting_, const ReferenceLevels& refLevels_)
    : UnitsConverter(unitTypeSetting_, refLevels_, quantityAcceleration) {
    update(true);
}

void UnitsConverterMSDV::selectVibrationLinear() {
    select(std::make_unique<AccDbToLinMetric>(refDb(refLevels.acc)), UnitTexts::msdv(), unitLinearMetric,
           requestedQuantity());
}

void UnitsConverterMSDV::selectVibrationNonMetric() {
    selectVibrationLinear();
}

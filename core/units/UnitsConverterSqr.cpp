#include "core/units/UnitsConverterSqr.hpp"

#include "core/units/UnitTexts.hpp"

UnitsConverterSqr::UnitsConverterSqr(UnitSetting unitTypeSetting_, bool vibration_, int quantity,
                                     const ReferenceLevels& refLevels_)
    : UnitsConverter(unitTypeSetting_, vibration_, refLevels_, quantity) {
    update(true);
}

// Each runs the plain selection first (unit type and quantity), then puts in the squared form.

void UnitsConverterSqr::selectPressureLinear() {
    UnitsConverter::selectPressureLinear();
    select(std::make_unique<DbToLinRef10>(refDb(refLevels.sound)), UnitTexts::paSqr(), currentUnitType,
           currentQuantity);
}

void UnitsConverterSqr::selectVibrationLinear() {
    UnitsConverter::selectVibrationLinear();
    switch (currentQuantity) {
        case quantityVelocity:
            select(std::make_unique<VelDbToLinMetric10>(refDb(refLevels.vel)), UnitTexts::velMetricSqr(),
                   currentUnitType, currentQuantity);
            break;
        case quantityDisplacement:
            select(std::make_unique<DilDbToLinMetric10>(refDb(refLevels.dil)), UnitTexts::dilMetricSqr(),
                   currentUnitType, currentQuantity);
            break;
        case quantityDose:
            select(std::make_unique<AccDbToLinMetric10>(refDb(refLevels.acc)), UnitTexts::vdvSqr(),
                   currentUnitType, currentQuantity);
            break;
        default:
            select(std::make_unique<AccDbToLinMetric10>(refDb(refLevels.acc)), UnitTexts::accMetricSqr(),
                   currentUnitType, currentQuantity);
            break;
    }
}

void UnitsConverterSqr::selectVibrationNonMetric() {
    UnitsConverter::selectVibrationNonMetric();
    switch (currentQuantity) {
        case quantityVelocity:
            select(std::make_unique<VelDbToLinNonMetric10>(refDb(refLevels.vel)),
                   UnitTexts::velNonMetricSqr(), currentUnitType, currentQuantity);
            break;
        case quantityDisplacement:
            select(std::make_unique<DilDbToLinNonMetric10>(refDb(refLevels.dil)),
                   UnitTexts::dilNonMetricSqr(), currentUnitType, currentQuantity);
            break;
        case quantityDose:  // a dose value stays metric
            select(std::make_unique<AccDbToLinMetric10>(refDb(refLevels.acc)), UnitTexts::vdvSqr(),
                   currentUnitType, currentQuantity);
            break;
        default:
            select(std::make_unique<AccDbToLinNonMetric10>(refDb(refLevels.acc)),
                   UnitTexts::accNonMetricSqr(), currentUnitType, currentQuantity);
            break;
    }
}

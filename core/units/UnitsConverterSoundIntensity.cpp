#include "core/units/UnitsConverterSoundIntensity.hpp"

#include <cmath>

#include "core/units/UnitTexts.hpp"

UnitsConverterSoundIntensity::UnitsConverterSoundIntensity(UnitSetting unitTypeSetting_)
    : UnitsConverter(unitTypeSetting_) {
    update(true);
}

void UnitsConverterSoundIntensity::selectFor(const Requested& requested) {
    if (requested.unitType == unitDecibels) {
        UnitsConverter::selectFor(requested);
        return;
    }
    static const double intensityRef = 20 * std::log10(1e-12);
    select(std::make_unique<IntensityDbToLin>(intensityRef), UnitTexts::intensity(), unitLinearMetric, 0);
}

#include "core/units/UnitsConverterLoudness.hpp"

#include "core/units/UnitTexts.hpp"

UnitsConverterLoudness::UnitsConverterLoudness(UnitSetting unitTypeSetting_)
    : UnitsConverter(unitTypeSetting_) {
    // Select by the loudness rule at once: the inherited rule would treat sone values as levels (a
    // setting of 1 would convert them to pascals) until the setting next changed.
    update(true);
}

void UnitsConverterLoudness::selectFor(const Requested& requested) {
    if (requested.unitType == unitPhon) {
        select(std::make_unique<SoneToPhon>(), UnitTexts::phon(), unitPhon, 0);
    } else {
        select(std::make_unique<TransparentConv>(), UnitTexts::sone(), unitSone, 0);
    }
}

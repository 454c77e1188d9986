#include "core/units/UnitsConverterSpeed.hpp"

#include "core/units/UnitTexts.hpp"

UnitsConverterSpeed::UnitsConverterSpeed(UnitSetting speedUnitSetting_, int sourceSpeedUnit_)
    : UnitsConverter(UnitSetting::constant(unitLinearMetric)),
      speedUnitSetting(speedUnitSetting_),
      sourceSpeedUnit(sourceSpeedUnit_) {
    update(true);
}

bool UnitsConverterSpeed::readsApplication() const {
    return UnitsConverter::readsApplication() || speedUnitSetting.readsApplication();
}

bool UnitsConverterSpeed::isSelectedFor(const Requested& requested) const {
    return currentSpeedUnit == requested.other;
}

void UnitsConverterSpeed::selectFor(const Requested& requested) {
    const int target = requested.other;
    std::unique_ptr<UnitConv> conv;
    const std::wstring* text = nullptr;
    if (target == speedMs) {
        text = &UnitTexts::ms();
        if (sourceSpeedUnit == speedKmh) {
            conv = std::make_unique<SpeedKmhToMs>();
        } else if (sourceSpeedUnit == speedMph) {
            conv = std::make_unique<SpeedMphToMs>();
        }
    } else if (target == speedMph) {
        text = &UnitTexts::mph();
        if (sourceSpeedUnit == speedKmh) {
            conv = std::make_unique<SpeedKmhToMph>();
        } else if (sourceSpeedUnit == speedMs) {
            conv = std::make_unique<SpeedMsToMph>();
        }
    } else {
        text = &UnitTexts::kmh();
        if (sourceSpeedUnit == speedMs) {
            conv = std::make_unique<SpeedMsToKmh>();
        } else if (sourceSpeedUnit == speedMph) {
            conv = std::make_unique<SpeedMphToKmh>();
        }
    }
    if (!conv) {  // the same unit, or a source unit the converter does not know
        conv = std::make_unique<TransparentConv>();
    }
    select(std::move(conv), *text, unitLinearMetric, 0);
    currentSpeedUnit = target;
}

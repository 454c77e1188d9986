#include "core/units/UnitsConverterTransparent.hpp"

#include "core/base/AppSettings.hpp"
#include "core/units/UnitTexts.hpp"

UnitsConverterTransparent::UnitsConverterTransparent(int ownUnitType_, int ownQuantity, bool vibration_)
    : UnitsConverter(UnitSetting::constant(ownUnitType_), vibration_, ReferenceLevels(), ownQuantity),
      ownUnitType(ownUnitType_) {}

double UnitsConverterTransparent::convert(const double& value) {
    refresh();
    return value;
}

UnitsConverterUnitless::UnitsConverterUnitless() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::none());
}

UnitsConverterPerc::UnitsConverterPerc() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::percent());
}

UnitsConverterPerm::UnitsConverterPerm() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::perMille());
}

UnitsConverterTime::UnitsConverterTime() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::seconds());
}

UnitsConverterPa2h::UnitsConverterPa2h() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::pa2h());
}

UnitsConverterForce::UnitsConverterForce() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::newton());
}

UnitsConverterFreq::UnitsConverterFreq() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::hertz());
}

UnitsConverterDistance::UnitsConverterDistance() : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(UnitTexts::distance());
}

UnitsConverterPNL::UnitsConverterPNL() : UnitsConverterTransparent(unitDecibels, 0, false) {
    setFixedUnitText(UnitTexts::pnl());
}

UnitsConverterPNLT::UnitsConverterPNLT() : UnitsConverterTransparent(unitDecibels, 0, false) {
    setFixedUnitText(UnitTexts::pnlt());
}

UnitsConverterEPNL::UnitsConverterEPNL() : UnitsConverterTransparent(unitDecibels, 0, false) {
    setFixedUnitText(UnitTexts::epnl());
}

UnitsConverterPAK::UnitsConverterPAK(bool accelerationSensor)
    : UnitsConverterTransparent(unitLinearMetric, 0, false) {
    setFixedUnitText(accelerationSensor ? UnitTexts::sensitivityAcc() : UnitTexts::sensitivityPressure());
}

UnitsConverterMeteo::UnitsConverterMeteo(int meteoQuantityCode)
    : UnitsConverterTransparent(unitLinearMetric, 0, false),
      meteoUnitText(UnitTexts::meteo(meteoQuantityCode)) {
    setFixedUnitText(meteoUnitText);
}

UnitsConverterSingle::UnitsConverterSingle(int unitType, bool vibration_, bool bindApplication)
    : UnitsConverterTransparent(unitType, 0, vibration_), boundToApplication(bindApplication) {}

bool UnitsConverterSingle::isCurrentUnitType() const {
    if (!boundToApplication) {
        return true;
    }
    const auto app = appSettings();
    return ownUnitType == (vibration ? app->vibrationUnitType : app->acousticUnitType);
}

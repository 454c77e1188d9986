#include "core/units/UnitsConverterWave.hpp"

#include <cmath>

#include "core/units/UnitTexts.hpp"

double UnitsConverterWave::WaveUnitInfo::pressureRef() const {
    return sound.toDouble() + 20 * std::log10(2e-5);
}

UnitsConverterWave::UnitsConverterWave(UnitSetting unitTypeSetting_, const WaveUnitInfo& waveUnitInfo_,
                                       bool waveUnitInfoValid_, bool vibration_)
    : UnitsConverter(unitTypeSetting_, vibration_, ReferenceLevels(), 0),
      waveUnitInfo(waveUnitInfo_),
      waveUnitInfoValid(waveUnitInfoValid_) {
    // The inherited selection treats values as levels, which samples are not. A unit type outside
    // 0-2 keeps the previous selection; from the start that is the samples unchanged, without unit.
    select(std::make_unique<TransparentConv>(), UnitTexts::none(), currentUnitType, 0);
    update(true);
}

void UnitsConverterWave::selectFor(const Requested& requested) {
    const int u = requested.unitType;
    const int w = waveUnitInfo.quantityClass;
    const WaveUnitInfo& refs = waveUnitInfo;

    if (!waveUnitInfoValid) {
        if (u == unitDecibels) {
            select(std::make_unique<LinAbsToDbEx>(), UnitTexts::dB(), u, 0);
        } else {
            select(std::make_unique<TransparentConv>(), UnitTexts::none(), u, 0);
        }
        return;
    }

    switch (u) {
        case unitDecibels:
            if (!vibration) {
                select(std::make_unique<LinAbsToDbRefEx>(waveUnitInfo.pressureRef()), UnitTexts::dB(), u, 0);
            } else if (w == quantityDisplacement) {
                select(std::make_unique<DilLinAbsToDbMetricEx>(refDb(refs.dil)), UnitTexts::dB(), u, w);
            } else if (w == quantityVelocity) {
                select(std::make_unique<VelLinAbsToDbMetricEx>(refDb(refs.vel)), UnitTexts::dB(), u, w);
            } else {
                select(std::make_unique<AccLinAbsToDbMetricEx>(refDb(refs.acc)), UnitTexts::dB(), u, w);
            }
            break;
        case unitLinearMetric:
            if (!vibration) {
                select(std::make_unique<TransparentConv>(), UnitTexts::pa(), u, 0);
            } else if (w == quantityDisplacement) {
                select(std::make_unique<TransparentConv>(), UnitTexts::dilMetric(), u, w);
            } else if (w == quantityVelocity) {
                select(std::make_unique<TransparentConv>(), UnitTexts::velMetric(), u, w);
            } else {
                select(std::make_unique<TransparentConv>(), UnitTexts::accMetric(), u, w);
            }
            break;
        case unitLinearNonMetric:
            if (!vibration) {
                select(std::make_unique<TransparentConv>(), UnitTexts::pa(), u, 0);
            } else if (w == quantityDisplacement) {
                select(std::make_unique<DilLinMetricToLinNonMetric>(), UnitTexts::dilNonMetric(), u, w);
            } else if (w == quantityVelocity) {
                select(std::make_unique<VelLinMetricToLinNonMetric>(), UnitTexts::velNonMetric(), u, w);
            } else {
                select(std::make_unique<AccLinMetricToLinNonMetric>(), UnitTexts::accNonMetric(), u, w);
            }
            break;
        default:  // conversion, text and quantity stay
            currentUnitType = u;
            break;
    }
}

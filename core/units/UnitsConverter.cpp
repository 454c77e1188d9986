#include "core/units/UnitsConverter.hpp"

#include "core/base/AppSettings.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/units/UnitTexts.hpp"

UnitsConverter::UnitsConverter(Init, UnitSetting unitTypeSetting_, UnitSetting quantitySetting_,
                               int ownQuantity_, const ReferenceLevels& refLevels_, bool vibration_)
    : conversion(std::make_unique<TransparentConv>()),
      unitText(&UnitTexts::dB()),
      refLevels(refLevels_),
      unitTypeSetting(unitTypeSetting_),
      quantitySetting(quantitySetting_),
      ownQuantity(ownQuantity_),
      vibration(vibration_) {
    update(true);
}

UnitsConverter::UnitsConverter()
    : UnitsConverter(Init{}, UnitSetting::constant(unitDecibels), UnitSetting::constant(0), 0,
                     ReferenceLevels(), false) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_)
    : UnitsConverter(Init{}, unitTypeSetting_, UnitSetting::constant(0), 0, ReferenceLevels(), false) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_, const ReferenceLevels& refLevels_)
    : UnitsConverter(Init{}, unitTypeSetting_, UnitSetting::constant(0), 0, refLevels_, false) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_, const ReferenceLevels& refLevels_,
                               const ChannelInfo& channel)
    : UnitsConverter(Init{}, unitTypeSetting_, UnitSetting::constant(0), 0, refLevels_,
                     channel.isVibration()) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_, UnitSetting quantitySetting_,
                               const ReferenceLevels& refLevels_, const ChannelInfo& channel)
    : UnitsConverter(Init{}, unitTypeSetting_, quantitySetting_, 0, refLevels_, channel.isVibration()) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_, const ReferenceLevels& refLevels_,
                               const ProfileInfo& profile, bool vibration_)
    : UnitsConverter(Init{}, unitTypeSetting_, UnitSetting::constant(profile.filter.vibQuantity()),
                     profile.filter.vibQuantity(), refLevels_, vibration_) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_, const ReferenceLevels& refLevels_, int quantity)
    : UnitsConverter(Init{}, unitTypeSetting_, UnitSetting::constant(quantity), quantity, refLevels_, true) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_, UnitSetting quantitySetting_)
    : UnitsConverter(Init{}, unitTypeSetting_, quantitySetting_, 0, ReferenceLevels(), true) {}

UnitsConverter::UnitsConverter(UnitSetting unitTypeSetting_, bool vibration_,
                               const ReferenceLevels& refLevels_, int quantity)
    : UnitsConverter(Init{}, unitTypeSetting_, UnitSetting::constant(quantity), quantity, refLevels_,
                     vibration_) {}

UnitsConverter::~UnitsConverter() = default;

std::unique_lock<std::shared_mutex> UnitsConverter::exclusive() const {
    return lock ? std::unique_lock<std::shared_mutex>(*lock) : std::unique_lock<std::shared_mutex>();
}

std::shared_lock<std::shared_mutex> UnitsConverter::shared() const {
    return lock ? std::shared_lock<std::shared_mutex>(*lock) : std::shared_lock<std::shared_mutex>();
}

void UnitsConverter::enableLock() {
    if (!lock) {
        lock = std::make_unique<std::shared_mutex>();
    }
}

bool UnitsConverter::readsApplication() const {
    return unitTypeSetting.readsApplication() || quantitySetting.readsApplication();
}

UnitsConverter::Requested UnitsConverter::readRequested() const {
    // One snapshot for all settings of this refresh.
    std::shared_ptr<const AppSettings> app;
    if (readsApplication()) {
        app = appSettings();
    }
    return Requested{unitTypeSetting.read(app.get()), quantitySetting.read(app.get()), readOther(app.get())};
}

bool UnitsConverter::isSelectedFor(const Requested& r) const {
    // Compared with the settings the selection was made for, not with the unit type it gave: an
    // acoustic setting of 2 selects linear pressure (1) and must not re-select at every value.
    return selectedFor_.unitType == r.unitType && (!vibration || selectedFor_.quantity == r.quantity);
}

void UnitsConverter::update(bool force) {
    const Requested r = readRequested();
    if (!force) {
        const auto held = shared();
        if (selected_ && isSelectedFor(r)) {
            return;
        }
    }
    const auto held = exclusive();
    if (!force && selected_ && isSelectedFor(r)) {
        return;  // another thread selected meanwhile
    }
    requested_ = r;
    selectFor(r);
    selectedFor_ = r;
    selected_ = true;
}

void UnitsConverter::selectFor(const Requested& r) {
    if (vibration) {
        switch (r.unitType) {
            case unitDecibels:
                selectDecibels();
                break;
            case unitLinearMetric:
                selectVibrationLinear();
                break;
            default:
                selectVibrationNonMetric();
                break;
        }
        return;
    }
    switch (r.unitType) {
        case unitRpm:
            selectRotation(false);
            break;
        case unitRps:
            selectRotation(true);
            break;
        case unitDegrees:
            selectAngle(true);
            break;
        case unitRadians:
            selectAngle(false);
            break;
        case unitDecibels:
            selectDecibels();
            break;
        default:  // 1, 2, loudness and unknown values
            selectPressureLinear();
            break;
    }
}

void UnitsConverter::select(std::unique_ptr<UnitConv> conv, const std::wstring& text, int unitType,
                            int quantity) {
    conversion = std::move(conv);
    unitText = &text;
    currentUnitType = unitType;
    currentQuantity = quantity;
}

void UnitsConverter::selectDecibels() {
    select(std::make_unique<TransparentConv>(), UnitTexts::dB(), unitDecibels, 0);
}

void UnitsConverter::selectVibrationLinear() {
    const int q = requestedQuantity();
    switch (q) {
        case quantityVelocity:
            select(std::make_unique<VelDbToLinMetric>(refDb(refLevels.vel)), UnitTexts::velMetric(),
                   unitLinearMetric, q);
            break;
        case quantityDisplacement:
            select(std::make_unique<DilDbToLinMetric>(refDb(refLevels.dil)), UnitTexts::dilMetric(),
                   unitLinearMetric, q);
            break;
        case quantityDose:
            select(std::make_unique<AccDbToLinMetric>(refDb(refLevels.acc)), UnitTexts::vdv(),
                   unitLinearMetric, q);
            break;
        default:
            select(std::make_unique<AccDbToLinMetric>(refDb(refLevels.acc)), UnitTexts::accMetric(),
                   unitLinearMetric, q);
            break;
    }
}

void UnitsConverter::selectVibrationNonMetric() {
    const int q = requestedQuantity();
    switch (q) {
        case quantityVelocity:
            select(std::make_unique<VelDbToLinNonMetric>(refDb(refLevels.vel)), UnitTexts::velNonMetric(),
                   unitLinearNonMetric, q);
            break;
        case quantityDisplacement:
            select(std::make_unique<DilDbToLinNonMetric>(refDb(refLevels.dil)), UnitTexts::dilNonMetric(),
                   unitLinearNonMetric, q);
            break;
        case quantityDose:  // a dose value has no non-metric unit
            select(std::make_unique<AccDbToLinMetric>(refDb(refLevels.acc)), UnitTexts::vdv(),
                   unitLinearNonMetric, q);
            break;
        default:
            select(std::make_unique<AccDbToLinNonMetric>(refDb(refLevels.acc)), UnitTexts::accNonMetric(),
                   unitLinearNonMetric, q);
            break;
    }
}

void UnitsConverter::selectPressureLinear() {
    select(std::make_unique<DbToLinRef>(refDb(refLevels.sound)), UnitTexts::pa(), unitLinearMetric, 0);
}

void UnitsConverter::selectRotation(bool perSecond) {
    if (perSecond) {
        select(std::make_unique<RPMToRPS>(), UnitTexts::rps(), unitRps, 0);
    } else {
        select(std::make_unique<TransparentConv>(), UnitTexts::rpm(), unitRpm, 0);
    }
}

void UnitsConverter::selectAngle(bool degrees) {
    if (degrees) {
        select(std::make_unique<RadiansToDegrees>(), UnitTexts::deg(), unitDegrees, currentQuantity);
    } else {
        select(std::make_unique<TransparentConv>(), UnitTexts::rad(), unitRadians, currentQuantity);
    }
}

double UnitsConverter::convert(const double& value) {
    refresh();
    const auto held = shared();
    return (*conversion)(value);
}

std::wstring UnitsConverter::getUnitText() {
    refresh();
    const auto held = shared();
    return *unitText;
}

int UnitsConverter::getUnitTypeSetting() const {
    std::shared_ptr<const AppSettings> app;
    if (unitTypeSetting.readsApplication()) {
        app = appSettings();
    }
    return unitTypeSetting.read(app.get());
}

int UnitsConverter::getCurrentUnitType() const {
    const auto held = shared();
    return currentUnitType;
}

int UnitsConverter::getCurrentQuantity() const {
    const auto held = shared();
    return currentQuantity;
}

const UnitConv* UnitsConverter::getConversion() const {
    const auto held = shared();
    return conversion.get();
}

#include "core/units/UnitSetting.hpp"

#include "core/base/AppSettings.hpp"

UnitSetting::UnitSetting(const int* setting)
    : source_(setting ? Source::pointer : Source::value), pointer_(setting) {}

UnitSetting UnitSetting::constant(int value) {
    return UnitSetting(Source::value, value);
}

UnitSetting UnitSetting::acousticUnitType() {
    return UnitSetting(Source::appAcoustic, 0);
}

UnitSetting UnitSetting::vibrationUnitType() {
    return UnitSetting(Source::appVibration, 0);
}

UnitSetting UnitSetting::applicationUnitType(bool vibration) {
    return vibration ? vibrationUnitType() : acousticUnitType();
}

int UnitSetting::read(const AppSettings* app) const {
    switch (source_) {
        case Source::pointer:
            return *pointer_;
        case Source::appAcoustic:
            return app ? app->acousticUnitType : 0;
        case Source::appVibration:
            return app ? app->vibrationUnitType : 0;
        case Source::value:
            break;
    }
    return value_;
}

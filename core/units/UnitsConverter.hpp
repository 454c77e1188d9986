#pragma once
// A units converter decides how one kind of stored value is shown: it watches the user's unit-type
// setting (and, for vibration, the quantity class), selects the matching conversion and unit text, and
// converts values on request. It re-checks its settings before every conversion and unit-text query,
// so a changed setting takes effect at the next value shown.

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "core/types/ReferenceLevels.hpp"
#include "core/units/UnitConv.hpp"
#include "core/units/UnitSetting.hpp"

class ChannelInfo;
class ProfileInfo;

class UnitsConverter {
public:
    // The value held by a unit-type setting.
    enum UnitType : int {
        unitDecibels = 0,         // level in dB as stored
        unitLinearMetric = 1,     // Pa, m/s², m/s, m ...
        unitLinearNonMetric = 2,  // g, ips, mil
        unitRpm = 3,
        unitRps = 4,
        unitRadians = 5,
        unitDegrees = 6,
        unitSone = 7,
        unitPhon = 8,
    };
    // The value held by a vibration quantity setting.
    enum Quantity : int {
        quantityAcceleration = 0,
        quantityVelocity = 1,
        quantityDisplacement = 2,
        quantityDose = 3,  // vibration dose value
    };

    // Always dB.
    UnitsConverter();
    explicit UnitsConverter(UnitSetting unitTypeSetting);
    UnitsConverter(UnitSetting unitTypeSetting, const ReferenceLevels& refLevels);
    // Vibration when the channel is a vibration channel; quantity 0.
    UnitsConverter(UnitSetting unitTypeSetting, const ReferenceLevels& refLevels, const ChannelInfo& channel);
    // The quantity class of the profile's filter, fixed.
    UnitsConverter(UnitSetting unitTypeSetting, const ReferenceLevels& refLevels, const ProfileInfo& profile,
                   bool vibration);
    // A vibration quantity fixed at construction.
    UnitsConverter(UnitSetting unitTypeSetting, const ReferenceLevels& refLevels, int quantity);
    // A vibration quantity read from a setting.
    UnitsConverter(UnitSetting unitTypeSetting, UnitSetting quantitySetting);
    UnitsConverter(UnitSetting unitTypeSetting, UnitSetting quantitySetting, const ReferenceLevels& refLevels,
                   const ChannelInfo& channel);
    UnitsConverter(UnitSetting unitTypeSetting, bool vibration, const ReferenceLevels& refLevels,
                   int quantity);
    UnitsConverter(const UnitsConverter&) = delete;
    UnitsConverter& operator=(const UnitsConverter&) = delete;
    virtual ~UnitsConverter();

    // The six selections (each sets conversion, unit text, current unit type and quantity).
    virtual void selectDecibels();
    virtual void selectVibrationLinear();
    virtual void selectVibrationNonMetric();
    virtual void selectPressureLinear();
    virtual void selectRotation(bool perSecond);
    virtual void selectAngle(bool degrees);

    // Re-selects when a watched setting changed since the last selection, or always with `force`.
    virtual void update(bool force);
    virtual double convert(const double& value);
    void refresh() { update(false); }

    // The unit text in label markup, after a refresh.
    std::wstring getUnitText();
    // The value the unit-type setting holds now.
    int getUnitTypeSetting() const;

    int getCurrentUnitType() const;
    int getCurrentQuantity() const;
    bool isVibration() const { return vibration; }
    const ReferenceLevels& getRefLevels() const { return refLevels; }
    // The current conversion; a new object after every selection.
    const UnitConv* getConversion() const;

    // Installs the reader/writer lock (selection exclusive, conversion and unit text shared), for a
    // converter that several threads use. Call before the converter is shared.
    void enableLock();

protected:
    // The settings a converter reads at one refresh.
    struct Requested {
        int unitType = 0;
        int quantity = 0;
        int other = 0;  // a further setting of a subclass (speed unit)
    };

    // The dispatch by unit type; `quantity` is what the selections read as q.
    virtual void selectFor(const Requested& requested);
    // Whether the current selection was made for these settings.
    virtual bool isSelectedFor(const Requested& requested) const;
    // A subclass's further setting.
    virtual int readOther(const AppSettings*) const { return 0; }
    virtual bool readsApplication() const;

    void select(std::unique_ptr<UnitConv> conv, const std::wstring& text, int unitType, int quantity);
    void setUnitText(const std::wstring& text) { unitText = &text; }
    int requestedQuantity() const { return requested_.quantity; }
    double refDb(Db100 level) const { return level.toDouble(); }

    std::unique_ptr<UnitConv> conversion;
    const std::wstring* unitText;
    ReferenceLevels refLevels;
    UnitSetting unitTypeSetting;
    int currentUnitType = -1;
    UnitSetting quantitySetting;
    int ownQuantity = 0;
    int currentQuantity = 0;
    bool vibration = false;
    std::unique_ptr<std::shared_mutex> lock;

private:
    struct Init {};
    UnitsConverter(Init, UnitSetting unitTypeSetting, UnitSetting quantitySetting, int ownQuantity,
                   const ReferenceLevels& refLevels, bool vibration);

    std::unique_lock<std::shared_mutex> exclusive() const;
    std::shared_lock<std::shared_mutex> shared() const;
    Requested readRequested() const;

    Requested requested_;    // the settings of the selection in progress
    Requested selectedFor_;  // the settings the current selection was made for
    bool selected_ = false;
};

#pragma once
// The application object's settings that the headless libraries read (decimal point, unit choices,
// reduced mode ...). The application installs them at start-up and after the user changes options;
// readers take a snapshot, so a worker never reads a record that the main thread is writing.

#include <memory>

struct AppSettings {
    wchar_t decimalPoint = L'.';         // the user's decimal separator, written before fractions of seconds
    int formattingDecimalSeparator = 1;  // the main formatting options' separator choice (1 "."), read
                                         // by formatting records that follow the main ones
    bool reducedMode = false;            // the program runs in its reduced ("Lite") mode
    bool correctDaylightSaving = false;  // shift file times across daylight-saving changes
    int acousticUnitType = 0;            // UnitsConverter::UnitType chosen for acoustic quantities
    int vibrationUnitType = 0;           // UnitsConverter::UnitType chosen for vibration quantities
};

// The current settings; a copy that stays valid whatever happens to the installed ones.
std::shared_ptr<const AppSettings> appSettings();

// Installs new settings for every later snapshot.
void setAppSettings(const AppSettings& settings);

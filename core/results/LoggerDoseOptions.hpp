#pragma once
// The user's options of the logger dose calculations ("\LoggerDose" of the main options). The
// application installs them at start-up and after the user changes them; calculations take a
// snapshot, so a worker never reads a record that the main thread is writing.

#include <memory>

#include "core/base/DateTimeSpan.hpp"

struct LoggerDoseOptions {
    double thresholdLevel = 75.0;  // "Threshold level", dB
    double criterionLevel = 80.0;  // "Criterion level", dB
    int exchangeRate = 3;          // "Exchange rate", dB
    bool paramsFromUnit = true;    // "ParamsFromUnit": the instrument's values win
    DateTimeSpan exposureTime{std::int64_t{8} * 3600 * 1000};   // "Exposure time"
    DateTimeSpan referenceTime{std::int64_t{8} * 3600 * 1000};  // "Reference time"
    bool showDoseRun = true;  // "ShowDoseRun": the views plot the running histories
};

// The current options; a copy that stays valid whatever happens to the installed ones.
std::shared_ptr<const LoggerDoseOptions> loggerDoseOptions();

// Installs new options for every later snapshot.
void setLoggerDoseOptions(const LoggerDoseOptions& options);

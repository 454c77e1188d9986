#include "parsers/models/UnitFileParserM24_ver109.hpp"

#include "core/types/SettingsInfo.hpp"

void UnitFileParserM24_ver109::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24_ver102::readSetupExtension(r);
    r.seek(78);
    readPauseSchedule(r, *measureInfo);
}

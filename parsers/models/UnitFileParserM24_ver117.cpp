#include "parsers/models/UnitFileParserM24_ver117.hpp"

#include "core/types/SettingsInfo.hpp"

void UnitFileParserM24_ver117::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24_ver115::readSetupExtension(r);
    r.seek(118);
    const std::uint16_t mode = r.u16();
    // Other words leave the reference as it was.
    if (mode <= 1)
        measureInfo->doseMeterInfo.lex8hMode = static_cast<DoseMeterInfo::LEX8hMode>(mode);
}

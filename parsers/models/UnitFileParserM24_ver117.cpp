#include "parsers/models/UnitFileParserM24_ver117.hpp"

#include "core/types/SettingsInfo.hpp"

void UnitFileParserM24_ver117::readLex8hModeWord(PayloadReader& r, MeasureInfo& measure) {
    r.seek(118);
    const std::uint16_t mode = r.u16();
    if (mode <= 1)
        measure.doseMeterInfo.lex8hMode = static_cast<DoseMeterInfo::LEX8hMode>(mode);
}

void UnitFileParserM24_ver117::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24_ver115::readSetupExtension(r);
    readLex8hModeWord(r, *measureInfo);
}

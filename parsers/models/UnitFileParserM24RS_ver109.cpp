#include "parsers/models/UnitFileParserM24RS_ver109.hpp"

#include "parsers/models/UnitFileParserM24_ver117.hpp"

void UnitFileParserM24RS_ver109::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24RS_ver107::readSetupExtension(r);
    UnitFileParserM24_ver117::readLex8hModeWord(r, *measureInfo);
}

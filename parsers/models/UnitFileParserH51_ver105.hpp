#pragma once
// H51 file-format version 105: reads as 104; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserH51_ver104.hpp"

class UnitFileParserH51_ver105 : public UnitFileParserH51_ver104 {
public:
    using UnitFileParserH51_ver104::UnitFileParserH51_ver104;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver105"; }
};

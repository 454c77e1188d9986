#pragma once
// H51 file-format version 106: reads as 105; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserH51_ver105.hpp"

class UnitFileParserH51_ver106 : public UnitFileParserH51_ver105 {
public:
    using UnitFileParserH51_ver105::UnitFileParserH51_ver105;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver106"; }
};

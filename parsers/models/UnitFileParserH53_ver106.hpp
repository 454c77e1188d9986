#pragma once
// H53 file-format version 106: reads as 105; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserH53_ver105.hpp"

class UnitFileParserH53_ver106 : public UnitFileParserH53_ver105 {
public:
    using UnitFileParserH53_ver105::UnitFileParserH53_ver105;
    const wchar_t* parserName() const override { return L"UnitFileParserH53_ver106"; }
};

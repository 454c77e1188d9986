#pragma once
// H51 file-format version 113: reads as 112; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserH51_ver112.hpp"

class UnitFileParserH51_ver113 : public UnitFileParserH51_ver112 {
public:
    using UnitFileParserH51_ver112::UnitFileParserH51_ver112;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver113"; }
};

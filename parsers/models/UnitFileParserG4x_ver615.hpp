#pragma once
// G4x file-format version 615: reads as 614; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserG4x_ver614.hpp"

class UnitFileParserG4x_ver615 : public UnitFileParserG4x_ver614 {
public:
    using UnitFileParserG4x_ver614::UnitFileParserG4x_ver614;
    const wchar_t* parserName() const override { return L"UnitFileParserG4x_ver615"; }
};

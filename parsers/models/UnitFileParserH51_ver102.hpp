#pragma once
// H51 file-format version 102: reads as 101; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserH51_ver101.hpp"

class UnitFileParserH51_ver102 : public UnitFileParserH51_ver101 {
public:
    using UnitFileParserH51_ver101::UnitFileParserH51_ver101;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver102"; }
};

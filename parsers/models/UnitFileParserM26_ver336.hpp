#pragma once
// M26 file-format version 336 and every later one: read as 333; a class of its own so that it answers its own
// name.

#include "parsers/models/UnitFileParserM26_ver333.hpp"

class UnitFileParserM26_ver336 : public UnitFileParserM26_ver333 {
public:
    using UnitFileParserM26_ver333::UnitFileParserM26_ver333;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver336"; }
};

#pragma once
// M23 file-format version 114 and later: read as version 113.

#include "parsers/models/UnitFileParserM23_ver113.hpp"

class UnitFileParserM23_ver114 : public UnitFileParserM23_ver113 {
public:
    using UnitFileParserM23_ver113::UnitFileParserM23_ver113;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver114"; }
};

#pragma once
// M23 file-format version 108 (read also for 109): the 107 layout; the M20K derives from it.

#include "parsers/models/UnitFileParserM23_ver107.hpp"

class UnitFileParserM23_ver108 : public UnitFileParserM23_ver107 {
public:
    using UnitFileParserM23_ver107::UnitFileParserM23_ver107;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver108"; }
};

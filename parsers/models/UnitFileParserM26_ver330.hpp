#pragma once
// M26 file-format versions 330 and 331: read as 327; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserM26_ver327.hpp"

class UnitFileParserM26_ver330 : public UnitFileParserM26_ver327 {
public:
    using UnitFileParserM26_ver327::UnitFileParserM26_ver327;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver330"; }
};

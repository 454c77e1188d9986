#pragma once
// M26 file-format versions 317 and 318: read as 316 (without its short channel setups); a class of its own so
// that it answers its own name.

#include "parsers/models/UnitFileParserM26_ver316.hpp"

class UnitFileParserM26_ver317 : public UnitFileParserM26_ver316 {
public:
    using UnitFileParserM26_ver316::UnitFileParserM26_ver316;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver317"; }
};

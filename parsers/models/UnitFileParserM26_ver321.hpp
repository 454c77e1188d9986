#pragma once
// M26 file-format versions 321 to 323: read as 320; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserM26_ver320.hpp"

class UnitFileParserM26_ver321 : public UnitFileParserM26_ver320 {
public:
    using UnitFileParserM26_ver320::UnitFileParserM26_ver320;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver321"; }
};

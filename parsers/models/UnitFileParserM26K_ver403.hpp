#pragma once
// M26K file-format versions 403 and 404: read as 402; a class of its own so that it answers its own name.

#include "parsers/models/UnitFileParserM26K_ver402.hpp"

class UnitFileParserM26K_ver403 : public UnitFileParserM26K_ver402 {
public:
    using UnitFileParserM26K_ver402::UnitFileParserM26K_ver402;
    const wchar_t* parserName() const override { return L"UnitFileParserM26K_ver403"; }
};

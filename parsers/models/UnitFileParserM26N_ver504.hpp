#pragma once
// M26N file-format version 504 and every later one: read as 503; a class of its own so that it answers its
// own name.

#include "parsers/models/UnitFileParserM26N_ver503.hpp"

class UnitFileParserM26N_ver504 : public UnitFileParserM26N_ver503 {
public:
    using UnitFileParserM26N_ver503::UnitFileParserM26N_ver503;
    const wchar_t* parserName() const override { return L"UnitFileParserM26N_ver504"; }
};

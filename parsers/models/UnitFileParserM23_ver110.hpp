#pragma once
// M23 file-format version 110 (read also for 111 and 112): logger records flag two more conditions in
// their status word.

#include "parsers/models/UnitFileParserM23_ver108.hpp"

class UnitFileParserM23_ver110 : public UnitFileParserM23_ver108 {
public:
    using UnitFileParserM23_ver108::UnitFileParserM23_ver108;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver110"; }
};

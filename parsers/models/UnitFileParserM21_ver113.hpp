#pragma once
// M21 file-format version 113 and later: the M21 112 records; the family's later file system (the
// spectra of records 16, 40 and 41 as the M20 113 reads them).

#include "parsers/models/UnitFileParserM21_ver112.hpp"

class UnitFileParserM21_ver113 : public UnitFileParserM21_ver112 {
public:
    using UnitFileParserM21_ver112::UnitFileParserM21_ver112;
    const wchar_t* parserName() const override { return L"UnitFileParserM21_ver113"; }
};

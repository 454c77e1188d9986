#pragma once
// M24 file-format version 115: each calibration of record 71 carries its level behind the factor.

#include "parsers/models/UnitFileParserM24_ver114.hpp"

class UnitFileParserM24_ver115 : public UnitFileParserM24_ver114 {
public:
    using UnitFileParserM24_ver114::UnitFileParserM24_ver114;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver115"; }

protected:
    bool calibrationHasLevel() const override { return true; }
};

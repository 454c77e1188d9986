#pragma once
// M24K file-format version 106: each calibration of record 71 carries its level behind the factor.

#include "parsers/models/UnitFileParserM24K_ver101.hpp"

class UnitFileParserM24K_ver106 : public UnitFileParserM24K_ver101 {
public:
    using UnitFileParserM24K_ver101::UnitFileParserM24K_ver101;
    const wchar_t* parserName() const override { return L"UnitFileParserM24K_ver106"; }

protected:
    bool calibrationHasLevel() const override { return true; }
};

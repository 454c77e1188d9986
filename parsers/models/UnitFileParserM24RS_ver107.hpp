#pragma once
// M24RS file-format version 107: each calibration of record 71 carries its level behind the factor.

#include "parsers/models/UnitFileParserM24RS_ver106.hpp"

class UnitFileParserM24RS_ver107 : public UnitFileParserM24RS_ver106 {
public:
    using UnitFileParserM24RS_ver106::UnitFileParserM24RS_ver106;
    const wchar_t* parserName() const override { return L"UnitFileParserM24RS_ver107"; }

protected:
    bool calibrationHasLevel() const override { return true; }
};

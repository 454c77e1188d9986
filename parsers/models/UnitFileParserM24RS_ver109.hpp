#pragma once
// M24RS file-format version 109: record 4 (at least 60 words) gives the reference of LEX,8h in word 59.

#include "parsers/models/UnitFileParserM24RS_ver107.hpp"

class UnitFileParserM24RS_ver109 : public UnitFileParserM24RS_ver107 {
public:
    using UnitFileParserM24RS_ver107::UnitFileParserM24RS_ver107;
    const wchar_t* parserName() const override { return L"UnitFileParserM24RS_ver109"; }

protected:
    std::uint16_t setupMinWords() const override { return 60; }
    void readSetupExtension(PayloadReader& r) override;
};

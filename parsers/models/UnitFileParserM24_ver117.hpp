#pragma once
// M24 file-format version 117: record 4 (at least 60 words) gives the reference of LEX,8h in word 59.

#include "parsers/models/UnitFileParserM24_ver115.hpp"

class UnitFileParserM24_ver117 : public UnitFileParserM24_ver115 {
public:
    using UnitFileParserM24_ver115::UnitFileParserM24_ver115;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver117"; }

protected:
    std::uint16_t setupMinWords() const override { return 60; }
    void readSetupExtension(PayloadReader& r) override;
};

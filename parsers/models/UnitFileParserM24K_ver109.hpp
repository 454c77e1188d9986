#pragma once
// M24K file-format version 109: record 4 (at least 60 words) gives the reference of LEX,8h in word 59.

#include "parsers/models/UnitFileParserM24K_ver107.hpp"

class UnitFileParserM24K_ver109 : public UnitFileParserM24K_ver107 {
public:
    using UnitFileParserM24K_ver107::UnitFileParserM24K_ver107;
    const wchar_t* parserName() const override { return L"UnitFileParserM24K_ver109"; }

protected:
    std::uint16_t setupMinWords() const override { return 60; }
    void readSetupExtension(PayloadReader& r) override;
};

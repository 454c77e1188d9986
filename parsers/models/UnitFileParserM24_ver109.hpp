#pragma once
// M24 file-format version 109: record 4 (at least 54 words) adds five pauses behind word 38.

#include "parsers/models/UnitFileParserM24_ver102.hpp"

class UnitFileParserM24_ver109 : public UnitFileParserM24_ver102 {
public:
    using UnitFileParserM24_ver102::UnitFileParserM24_ver102;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver109"; }

protected:
    std::uint16_t setupMinWords() const override { return 54; }
    void readSetupExtension(PayloadReader& r) override;
};

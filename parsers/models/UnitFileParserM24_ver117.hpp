#pragma once
// M24 file-format version 117: record 4 (at least 60 words) gives the reference of LEX,8h in word 59.

#include "parsers/models/UnitFileParserM24_ver115.hpp"

class UnitFileParserM24_ver117 : public UnitFileParserM24_ver115 {
public:
    using UnitFileParserM24_ver115::UnitFileParserM24_ver115;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver117"; }

    // Word 59 of record 4: 0 and 1 set the reference of LEX,8h, other words leave it. Shared with the
    // M24 variants that take the word over.
    static void readLex8hModeWord(PayloadReader& r, MeasureInfo& measure);

protected:
    std::uint16_t setupMinWords() const override { return 60; }
    void readSetupExtension(PayloadReader& r) override;
};

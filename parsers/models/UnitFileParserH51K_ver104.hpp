#pragma once
// H51K (an H51 of unit sub-type 2, 3 or 4 that also measures reverberation times), file-format version
// 104 and files without a version, over H53 version 105: the unit record marks the unit as an H51K,
// and record 4's words 33 and 34 give the wind screen and the compensation filter type.

#include "parsers/models/UnitFileParserH53_ver105.hpp"

class UnitFileParserH51K_ver104 : public UnitFileParserH53_ver105 {
public:
    using UnitFileParserH53_ver105::UnitFileParserH53_ver105;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver104"; }

    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
};

// Version 105 reads as 104.
class UnitFileParserH51K_ver105 : public UnitFileParserH51K_ver104 {
public:
    using UnitFileParserH51K_ver104::UnitFileParserH51K_ver104;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver105"; }
};

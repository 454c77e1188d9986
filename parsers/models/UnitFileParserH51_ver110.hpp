#pragma once
// H51 file-format version 110: record 4 (at least 63 words) adds the pause schedule in words 48 to 62.

#include "parsers/models/UnitFileParserH51_ver109.hpp"

class UnitFileParserH51_ver110 : public UnitFileParserH51_ver109 {
public:
    using UnitFileParserH51_ver109::UnitFileParserH51_ver109;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver110"; }

    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
};

#pragma once
// H53 file-format version 102: record 4's word 18 is the H53's compensation filter (off, on, or one of
// two filter types) and, with a filter type, word 33 the wind screen; the microphone settings the H51
// words gave are dropped.

#include "parsers/models/UnitFileParserH53_ver101.hpp"

class UnitFileParserH53_ver102 : public UnitFileParserH53_ver101 {
public:
    using UnitFileParserH53_ver101::UnitFileParserH53_ver101;
    const wchar_t* parserName() const override { return L"UnitFileParserH53_ver102"; }

    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
};

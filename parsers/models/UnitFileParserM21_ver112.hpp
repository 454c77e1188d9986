#pragma once
// M21 vibration meter, file-format version 112 (and the family's first class): the M20 111 layout with
// a measurement trigger of 14 words (its own mode table) and the external input/output setup (record
// 46, six words).

#include "parsers/models/UnitFileParserM20_ver111.hpp"

class UnitFileParserM21_ver112 : public UnitFileParserM20_ver111 {
public:
    using UnitFileParserM20_ver111::UnitFileParserM20_ver111;
    const wchar_t* parserName() const override { return L"UnitFileParserM21_ver112"; }

    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
    void readExtIoRecord(std::istream& in, std::uint16_t words) override;
};

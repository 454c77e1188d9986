#pragma once
// M20 file-format version 113 and later: measurement and logger triggers of 14 words with the event
// setup's mode and source tables (the pre-trigger word only for the logger trigger). The M23 derives
// from it.

#include "parsers/models/UnitFileParserM20_ver111.hpp"

class UnitFileParserM20_ver113 : public UnitFileParserM20_ver111 {
public:
    using UnitFileParserM20_ver111::UnitFileParserM20_ver111;
    const wchar_t* parserName() const override { return L"UnitFileParserM20_ver113"; }

    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
};

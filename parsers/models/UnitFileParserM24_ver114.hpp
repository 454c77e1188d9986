#pragma once
// M24 file-format version 114: a unit record of its own (the level-meter version is not taken), the
// no-motion flag (bit 2) of the logger records, and the idle time in the summary results.

#include "parsers/models/UnitFileParserM24_ver109.hpp"

class UnitFileParserM24_ver114 : public UnitFileParserM24_ver109 {
public:
    using UnitFileParserM24_ver109::UnitFileParserM24_ver109;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver114"; }

    void postProcess() override;
    void readUnitRecord(std::istream& in, std::uint16_t words) override;

protected:
    std::uint16_t loggerTimeListBits() const override { return 0x6; }
};

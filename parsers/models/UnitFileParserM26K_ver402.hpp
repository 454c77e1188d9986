#pragma once
// M26K file-format version 402, over M26 333: with the setup-file check of the parse (flag 0x4000), the
// setup-text record 77 only confirms that the file is an M26K setup file (its text starts with "#1"
// behind an optional carriage return and ';'); a foreign one is UnsupportedSetupFileException.

#include "parsers/models/UnitFileParserM26_ver333.hpp"

class UnitFileParserM26K_ver402 : public UnitFileParserM26_ver333 {
public:
    using UnitFileParserM26_ver333::UnitFileParserM26_ver333;
    const wchar_t* parserName() const override { return L"UnitFileParserM26K_ver402"; }

    void readSetupTextRecord(std::istream& in, std::uint16_t words) override;
};

#pragma once
// G4x file-format version 614: record 4 adds the rms detector of the spectra (offset 58).

#include "parsers/models/UnitFileParserG4x_ver613.hpp"

class UnitFileParserG4x_ver614 : public UnitFileParserG4x_ver613 {
public:
    using UnitFileParserG4x_ver613::UnitFileParserG4x_ver613;
    const wchar_t* parserName() const override { return L"UnitFileParserG4x_ver614"; }
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
};

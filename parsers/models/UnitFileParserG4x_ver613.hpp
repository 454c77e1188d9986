#pragma once
// G4x file-format version 613: the vibration meter of the limited unit keeps its p-p value again.

#include "parsers/models/UnitFileParserG4x_ver603.hpp"

class UnitFileParserG4x_ver613 : public UnitFileParserG4x_ver603 {
public:
    using UnitFileParserG4x_ver603::UnitFileParserG4x_ver603;
    const wchar_t* parserName() const override { return L"UnitFileParserG4x_ver613"; }
    void readVlmResults(std::istream& in, std::uint16_t words, ProfileResults& profile) override;
};

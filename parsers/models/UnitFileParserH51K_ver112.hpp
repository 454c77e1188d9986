#pragma once
// H51K file-format version 112: record 4's word 15 gives the first channel's logged spectra, and the
// stored counter records of H51 sub-types 3 and 4 carry a WELMEC value, a summary sequence of its own.

#include "parsers/models/UnitFileParserH51K_ver110.hpp"

class UnitFileParserH51K_ver112 : public UnitFileParserH51K_ver111 {
public:
    using UnitFileParserH51K_ver111::UnitFileParserH51K_ver111;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver112"; }

    void postProcess() override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;

protected:
    void addWelmecSequences();
};

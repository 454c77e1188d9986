#pragma once
// M20 file-format version 111 (read also for 112): record 4 ends in the three axes' filter codes (56
// words), and the octave spectra (records 14, 16, 38 to 41) hold the bands of all three axes, one
// channel after the other, behind one band layout.

#include <vector>

#include "core/types/FilterType.hpp"
#include "parsers/models/UnitFileParserM20_ver110.hpp"

class UnitFileParserM20_ver111 : public UnitFileParserM20_ver110 {
public:
    using UnitFileParserM20_ver110::UnitFileParserM20_ver110;
    const wchar_t* parserName() const override { return L"UnitFileParserM20_ver111"; }

    void resetFileResults() override;
    void readOctaveSpectrum(std::istream& in, std::uint16_t words, int kind) override;

    // The filters of the three axes (record 4), the spectra's totals.
    std::vector<FilterType> axisFilters;

protected:
    std::uint16_t setupMinWords() const override { return 56; }
    void readSetupExtension(PayloadReader& r) override;
};

#pragma once
// H51K file-format version 113 and later: the kurtosis. Record 4 (at least 69 words) gives the LEX,8h
// reference (word 67) and the kurtosis period (word 68); record 7 ends with the kurtosis word behind
// its profiles; the summary results gain the kurtosis (kind 289), the kurtosis-corrected LEX,8h (288)
// where LEX,8h is derived, and meter and dose sequences that decode the kurtosis.

#include "parsers/models/UnitFileParserH51K_ver112.hpp"

class UnitFileParserH51K_ver113 : public UnitFileParserH51K_ver112 {
public:
    using UnitFileParserH51K_ver112::UnitFileParserH51K_ver112;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver113"; }

    void postProcess() override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    void readMainResultsRecord(std::istream& in, std::uint16_t words) override;
};

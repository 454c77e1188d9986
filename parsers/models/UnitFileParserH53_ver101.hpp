#pragma once
// H53 files of file-format version 101, over H51 version 112: the unit record adds the microphone's
// serial number (words 10 and 11; read and written), the calibration record 71 keeps a level behind
// each factor and maps the instrument's type codes 2 and 4 to 7 and 5, and record 4's outdoor filter
// is cleared.

#include "parsers/models/UnitFileParserH51_ver112.hpp"

class UnitFileParserH53_ver101 : public UnitFileParserH51_ver112 {
public:
    // Records 1 and 2 as this version writes them.
    static constexpr std::size_t h53HeaderRecordsSize = 54;

    using UnitFileParserH51_ver112::UnitFileParserH51_ver112;
    const wchar_t* parserName() const override { return L"UnitFileParserH53_ver101"; }

    // At least 12 words: the H51 111 words, then the microphone serial number (32 bits).
    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    // The H51 111 record 2 with the microphone serial number in words 10 and 11 (13 words).
    void writeUnitRecord(std::vector<std::uint8_t>& out) const override;
    std::size_t getHeaderRecordsSize() const override { return h53HeaderRecordsSize; }
    // The H51 111 reader; the outdoor filter is no H53 setting.
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;

protected:
    bool calibrationHasLevel() const override { return true; }
    std::int32_t calibrationTypeOf(std::int32_t word) const override;
};

#pragma once
// H51 file-format version 114: the calibration record 71 (at least 10 words) adds the calibration
// levels in words 8 and 9; every trigger record holds at least 13 words, and the event trigger
// (record 49) of a file that records events gives the recording's range (word 11, hundredths of a dB)
// and signal gain (word 12).

#include "parsers/models/UnitFileParserH51_ver113.hpp"

class UnitFileParserH51_ver114 : public UnitFileParserH51_ver113 {
public:
    using UnitFileParserH51_ver113::UnitFileParserH51_ver113;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver114"; }

    void readCalibrationRecord(std::istream& in, std::uint16_t words) override;
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
};

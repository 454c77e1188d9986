#pragma once
// M24 file-format version 114: a unit record of at least 12 words without the level-meter version, the
// no-motion flag (bit 2) of the logger records, and the idle time in the summary results.

#include "parsers/models/UnitFileParserM24_ver109.hpp"

class UnitFileParserM24_ver114 : public UnitFileParserM24_ver109 {
public:
    using UnitFileParserM24_ver109::UnitFileParserM24_ver109;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver114"; }

    void postProcess() override;

protected:
    std::uint16_t loggerTimeListBits() const override { return 0x6; }
    // Record 2 of at least 12 words, whose word 7 is not the level-meter version.
    std::uint16_t unitRecordMinWords() const override { return 12; }
    bool readsLevelMeterVersion() const override { return false; }
};

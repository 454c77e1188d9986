#pragma once
// M24K noise dosimeter, file-format version 101, over M24 version 109: the M24 114 unit record (at
// least 12 words, no level-meter version), the no-motion flag (bit 2) of the logger records, and
// summary results with Lc-a and the idle time.

#include "parsers/models/UnitFileParserM24_ver109.hpp"

class UnitFileParserM24K_ver101 : public UnitFileParserM24_ver109 {
public:
    using UnitFileParserM24_ver109::UnitFileParserM24_ver109;
    const wchar_t* parserName() const override { return L"UnitFileParserM24K_ver101"; }

    void postProcess() override;

protected:
    std::uint16_t loggerTimeListBits() const override { return 0x6; }
    std::uint16_t unitRecordMinWords() const override { return 12; }
    bool readsLevelMeterVersion() const override { return false; }
};

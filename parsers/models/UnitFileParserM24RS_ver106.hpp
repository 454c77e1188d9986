#pragma once
// M24RS file-format version 106: the no-motion flag (bit 2) of the logger records and the idle time in
// the summary results.

#include "parsers/models/UnitFileParserM24RS_ver103.hpp"

class UnitFileParserM24RS_ver106 : public UnitFileParserM24RS_ver103 {
public:
    using UnitFileParserM24RS_ver103::UnitFileParserM24RS_ver103;
    const wchar_t* parserName() const override { return L"UnitFileParserM24RS_ver106"; }

    void postProcess() override;

protected:
    std::uint16_t loggerTimeListBits() const override { return 0x6; }
};

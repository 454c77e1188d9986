#pragma once
// M26 file-format version 332: the force flag words of record 5 also carry the force channels' flags
// (bit 1 and, from this version, bit 5 become ForceInfo flags 0 and 1).

#include "parsers/models/UnitFileParserM26_ver330.hpp"

class UnitFileParserM26_ver332 : public UnitFileParserM26_ver330 {
public:
    using UnitFileParserM26_ver330::UnitFileParserM26_ver330;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver332"; }

protected:
    void readChannelSetupsTail(PayloadReader& r) override;
    // The flag-word bit that becomes ForceInfo flag 1.
    virtual std::uint32_t secondForceFlagBit() const { return 0x20; }
};

#pragma once
// M26N file-format version 501 (also 502), over M26K 405: a unit record with the minor version (low
// byte of word 7), the measurement trigger's level, vector level and gradient from record 4, record 5
// with the force flags (bit 4 becomes ForceInfo flag 1) but no strap types, and channel setups whose
// calibration factor is stored as it is read and whose wave-range word is turned into the channel's wave
// range once the profiles are known (record 7).
//
// It heads the binary setup files of version 501 and later (record 2 states 501).

#include <map>

#include "parsers/models/UnitFileParserM26K_ver405.hpp"

class UnitFileParserM26N_ver501 : public UnitFileParserM26K_ver405 {
public:
    using UnitFileParserM26K_ver405::UnitFileParserM26K_ver405;
    const wchar_t* parserName() const override { return L"UnitFileParserM26N_ver501"; }

    void readProfileSetups(std::istream& in, std::uint16_t words) override;

    // Wave-range words of the channel setups by channel number, until record 7 uses them.
    std::map<std::int32_t, std::int16_t> waveRangeWords;

protected:
    std::uint16_t unitRecordVersion() const override { return 501; }
    bool unitNumberInFirstWord() const override { return true; }
    bool readsMinorVersion() const override { return true; }
    std::uint32_t unitFeatureBits() const override { return 0x103; }
    void readMeasureInfoTail(PayloadReader& r) override;
    void readChannelSetupTail(PayloadReader& r, std::uint16_t words, ChannelInfo& channel) override;
    std::uint32_t secondForceFlagBit() const override { return 0x10; }
    bool readsStrapTypes() const override { return false; }
};

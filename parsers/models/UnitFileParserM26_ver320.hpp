#pragma once
// M26 file-format version 320: the vibration-dose setup (record 31, at least 23 words) gives the action
// and limit values of each axis, hand-arm and whole-body, in place of the overall ones.

#include "parsers/models/UnitFileParserM26_ver319.hpp"

class UnitFileParserM26_ver320 : public UnitFileParserM26_ver319 {
public:
    using UnitFileParserM26_ver319::UnitFileParserM26_ver319;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver320"; }

protected:
    std::uint16_t vibDoseMinWords() const override { return 23; }
    void readVibDoseLimits(PayloadReader& r, VibDoseInfo& v) override;
};

#pragma once
// M20K file-format version 102: the dose standards 6 and 7, the crest-factor exposure-limit mode 3, and
// the trigger filter of the event and wave setups (word 15: 0 the 16388 filter, 1 the 117 filter).

#include "parsers/models/UnitFileParserM20K_ver101.hpp"

class UnitFileParserM20K_ver102 : public UnitFileParserM20K_ver101 {
public:
    using UnitFileParserM20K_ver101::UnitFileParserM20K_ver101;
    const wchar_t* parserName() const override { return L"UnitFileParserM20K_ver102"; }

    std::int32_t doseStandardOfWord(std::uint16_t word) const override;
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;

protected:
    std::int32_t highestLimitMode() const override { return 3; }
};

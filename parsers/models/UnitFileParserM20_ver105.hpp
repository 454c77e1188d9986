#pragma once
// M20 file-format version 105 (read also for 106 to 109): record 4 with the whole-body dose limits
// and the dose standard (39 words), measurement and logger triggers of six words (records 43 and 44;
// no recorder or event trigger).

#include "parsers/models/UnitFileParserM20_ver104.hpp"

class UnitFileParserM20_ver105 : public UnitFileParserM20_ver104 {
public:
    using UnitFileParserM20_ver104::UnitFileParserM20_ver104;
    const wchar_t* parserName() const override { return L"UnitFileParserM20_ver105"; }

    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;

    // The dose standard of a file value: this version's table, and that of version 110 on, which
    // dropped the standards 6 to 10.
    static std::int32_t doseStandardOf(std::uint16_t value, bool from110);

protected:
    std::uint16_t setupMinWords() const override { return 39; }
    void readSetupExtension(PayloadReader& r) override;
};

#pragma once
// M20 file-format version 110: record 4 with per-axis whole-body dose limits (53 words; the version-105
// words are not read) and the shorter table of dose standards; the event recording setup (record 49,
// 14 words: trigger, sampling, recording time and the three axes' ranges).

#include "parsers/models/UnitFileParserM20_ver105.hpp"

class UnitFileParserM20_ver110 : public UnitFileParserM20_ver105 {
public:
    using UnitFileParserM20_ver105::UnitFileParserM20_ver105;
    const wchar_t* parserName() const override { return L"UnitFileParserM20_ver110"; }

    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;

    // The trigger mode and source of the event setup's words (the mode stays as it is for an unknown
    // word); version 113 takes them for its measurement and logger triggers too.
    static void applyEventModeAndSource(TriggerInfo& t, std::uint16_t mode, std::uint16_t source);

protected:
    std::uint16_t setupMinWords() const override { return 53; }
    void readSetupExtension(PayloadReader& r) override;
};

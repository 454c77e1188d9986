#pragma once
// H51K file-format versions 106 and 107: the reverberation start-time offsets per band (record 113),
// and the logger trigger's mode 12, read as mode 18.

#include "parsers/models/UnitFileParserH51K_ver104.hpp"

class RT60Info;

class UnitFileParserH51K_ver106 : public UnitFileParserH51K_ver105 {
public:
    static constexpr std::uint16_t rt60T0OffsetsId = 113;

    using UnitFileParserH51K_ver105::UnitFileParserH51K_ver105;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver106"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
    virtual void readRt60T0OffsetsRecord(std::istream& in, std::uint16_t words);

    // Record 113's body into `settings`: the frequency base (2, else 10), the bands per octave (3, else
    // 1), the first band counted from 1 kHz, then the count and an offset in ms per band, keyed by the
    // band's nominal frequency; a key already held keeps its offset. Shared with the H57 parsers.
    static void readRt60T0Offsets(const std::vector<std::uint8_t>& payload, RT60Info& settings);
};

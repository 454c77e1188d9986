#pragma once
// M24LRS dose meter, file-format version 107, over M24K version 106: up to four profiles, the
// summary-record counter (record 89) and, for unit sub-types 12 and 13, its WELMEC value as a summary
// sequence; record 4 marks the integration per profile (record 5's word 4) and gives the compensation
// filter type; record 5's filter words are the instrument's codes 1 to 3; the wave trigger carries
// its range and gain.

#include "parsers/models/UnitFileParserM24K_ver106.hpp"

class UnitFileParserM24LRS_ver107 : public UnitFileParserM24K_ver106 {
public:
    using UnitFileParserM24K_ver106::UnitFileParserM24K_ver106;
    const wchar_t* parserName() const override { return L"UnitFileParserM24LRS_ver107"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void postProcess() override;
    void readProfilesRecord(std::istream& in, std::uint16_t words) override;
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;

    // The unit sub-types whose counter copies carry a WELMEC value.
    bool hasWelmecValues() const;

protected:
    void readSetupExtension(PayloadReader& r) override;
    std::optional<std::int32_t> profileFilterCodeOf(std::uint16_t word) const override;
    std::optional<std::int32_t> peakFilterCodeOf(std::uint16_t word) const override {
        return profileFilterCodeOf(word);
    }
};

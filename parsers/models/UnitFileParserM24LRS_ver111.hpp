#pragma once
// M24LRS file-format version 111: record 4 (at least 61 words) gives the kurtosis period (word 60);
// record 7 ends with a kurtosis word, and the summary results gain the kurtosis (kind 289) and, where
// LEX,8h is derived, the kurtosis-corrected LEX,8h (kind 288).

#include <optional>
#include <vector>

#include "parsers/models/UnitFileParserM24LRS_ver109.hpp"

class UnitFileParserM24LRS_ver111 : public UnitFileParserM24LRS_ver109 {
public:
    using UnitFileParserM24LRS_ver109::UnitFileParserM24LRS_ver109;
    const wchar_t* parserName() const override { return L"UnitFileParserM24LRS_ver111"; }

    void postProcess() override;
    void readMainResultsRecord(std::istream& in, std::uint16_t words) override;

    // The word behind the profiles' nested records of a main-results payload (word 0 the profile
    // mask, low 8 bits), none when the payload ends before it.
    static std::optional<std::uint16_t> wordAfterProfiles(const std::vector<std::uint8_t>& payload);

protected:
    std::uint16_t setupMinWords() const override { return 61; }
    void readSetupExtension(PayloadReader& r) override;
};

#pragma once
// M24LRS file-format version 109: record 4 (at least 60 words) gives the fourth dose channel's
// thresholds, criterion and exchange rate (words 54 to 58, into the per-channel maps beside the first
// three) and the LEX,8h reference (word 59); record 88 (at least 38 words) names profile 4.

#include <string>

#include "parsers/models/UnitFileParserM24LRS_ver107.hpp"

class UnitFileParserM24LRS_ver109 : public UnitFileParserM24LRS_ver107 {
public:
    using UnitFileParserM24LRS_ver107::UnitFileParserM24LRS_ver107;
    const wchar_t* parserName() const override { return L"UnitFileParserM24LRS_ver109"; }

    void postProcess() override;
    void readNamesRecord(std::istream& in, std::uint16_t words) override;

    std::wstring profile4NameText;  // record 88, empty until it is read

protected:
    std::uint16_t setupMinWords() const override { return 60; }
    void readSetupExtension(PayloadReader& r) override;
};

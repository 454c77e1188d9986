#pragma once
// H51K file-format version 110: record 4's word 20 gives the setup mode code (0, 1 or 2) of the
// file's level sequences. Version 111 adds the list of the reverberation measurement files (record
// 119).

#include <optional>
#include <string>
#include <vector>

#include "parsers/models/UnitFileParserH51K_ver108.hpp"

class UnitFileParserH51K_ver110 : public UnitFileParserH51K_ver108 {
public:
    using UnitFileParserH51K_ver108::UnitFileParserH51K_ver108;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver110"; }

    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;

    std::optional<std::int32_t> setupModeCode;  // record 4, empty at the start of a parse
};

class UnitFileParserH51K_ver111 : public UnitFileParserH51K_ver110 {
public:
    static constexpr std::uint16_t rt60FilesId = 119;

    using UnitFileParserH51K_ver110::UnitFileParserH51K_ver110;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver111"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    virtual void readRt60FilesListRecord(std::istream& in, std::uint16_t words);

    // Record 119's body: a count, then per name its length L in words and 2 L bytes of text, each name
    // appended whole (trailing zero bytes included). Shared with the H57 parsers.
    static void readRt60FilesList(const std::vector<std::uint8_t>& payload, std::vector<std::wstring>& files);
};

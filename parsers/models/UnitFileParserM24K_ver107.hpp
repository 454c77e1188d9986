#pragma once
// M24K file-format version 107: record 4's word 37 gives the microphone's compensation filter type.

#include "parsers/models/UnitFileParserM24K_ver106.hpp"

struct MicInfo;

class UnitFileParserM24K_ver107 : public UnitFileParserM24K_ver106 {
public:
    using UnitFileParserM24K_ver106::UnitFileParserM24K_ver106;
    const wchar_t* parserName() const override { return L"UnitFileParserM24K_ver107"; }

    // Word 37 of record 4: filter type 1 when the word is 1, else 0; `features` replaces the
    // microphone's valid-settings bits. Shared with the M24LRS, which marks other bits.
    static void readCompFilterTypeWord(PayloadReader& r, MicInfo& mic, std::uint32_t features);

protected:
    void readSetupExtension(PayloadReader& r) override;
};

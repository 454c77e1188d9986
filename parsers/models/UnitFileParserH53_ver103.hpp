#pragma once
// H53 file-format version 103: the reverberation times the instrument stores in its summary cycles
// (records 27 and 28) become RT60 sequences of the first channel, from the last cycle that holds any.

#include "parsers/models/UnitFileParserH53_ver102.hpp"

class UnitFileParserH53_ver103 : public UnitFileParserH53_ver102 {
public:
    using UnitFileParserH53_ver102::UnitFileParserH53_ver102;
    const wchar_t* parserName() const override { return L"UnitFileParserH53_ver103"; }

    // The H51 112 sequences, then the reverberation times.
    void postProcess() override;
    static SummaryLayout summaryLayout();
};

#pragma once
// H51K file-format versions 108 and 109: the reverberation times. Records 27 and 28 in the file body
// only give the band layout; one reverberation-time sequence comes from the stored copies of the last
// summary cycle that holds either (the first of the two in that cycle). Record 4's word 32 gives the
// day-time limits.

#include "parsers/models/UnitFileParserH51K_ver106.hpp"

class UnitFileParserH51K_ver108 : public UnitFileParserH51K_ver106 {
public:
    using UnitFileParserH51K_ver106::UnitFileParserH51K_ver106;
    const wchar_t* parserName() const override { return L"UnitFileParserH51K_ver108"; }

    void postProcess() override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    RT60Results* readRt60Results(std::istream& in, std::uint16_t words) override;
    RT60Results* readAvgRt60Results(std::istream& in, std::uint16_t words, int type) override;

    static SummaryLayout summaryLayout();

protected:
    // The reverberation-time sequence of the stored copies, then the other summary sequences.
    void createSummarySequences();
};

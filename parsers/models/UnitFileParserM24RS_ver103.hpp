#pragma once
// M24RS dose meter, file-format version 103, over M24 version 109: the M24 114 unit record, the file
// header's text kept in its last text field for files of kind 5, and the companion-file step of the
// summary results turned on. The summary results keep M24 102's Lc-a without the idle time.

#include "parsers/models/UnitFileParserM24_ver109.hpp"

class UnitFileParserM24RS_ver103 : public UnitFileParserM24_ver109 {
public:
    using UnitFileParserM24_ver109::UnitFileParserM24_ver109;
    const wchar_t* parserName() const override { return L"UnitFileParserM24RS_ver103"; }

    void resetFileResults() override;
    // Every M24RS reads the logger file that its summary-results file names (see the base).
    virtual bool enablesCompanionFileStep() const { return true; }

protected:
    std::uint16_t unitRecordMinWords() const override { return 12; }
    bool readsLevelMeterVersion() const override { return false; }
};

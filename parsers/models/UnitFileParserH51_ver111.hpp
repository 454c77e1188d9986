#pragma once
// H51 file-format version 111: the unit record carries a 32-bit unit number (its high half in word
// 9, word 7 unused; read and written), record 4's word 19 the spectrum's RMS detector, and the
// low-frequency Leq of version 109 is no longer made.

#include "parsers/models/UnitFileParserH51_ver110.hpp"

class UnitFileParserH51_ver111 : public UnitFileParserH51_ver110 {
public:
    using UnitFileParserH51_ver110::UnitFileParserH51_ver110;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver111"; }

    // Record 2 of 10 words: the lineage's words 0 to 8, the unit number's high half in word 9.
    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    // The G4x record 2 with word 7 0 and the unit number's high half in word 9.
    void writeUnitRecord(std::vector<std::uint8_t>& out) const override;
    // The version-110 record 4, then word 19: 0, 1 and 2 set the first channel's RMS detector.
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    // The version-107 sequences, without the low-frequency Leq: versions 109 and 110 are skipped on purpose.
    void postProcess() override {
        UnitFileParserH51_ver107::postProcess();  // NOLINT(bugprone-parent-virtual-call)
    }

protected:
    bool readsLevelMeterVersion() const override { return false; }
};

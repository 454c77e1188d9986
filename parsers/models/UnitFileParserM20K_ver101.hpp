#pragma once
// M20K three-axis vibration meter with summary results, file-format version 101, over M23 108. Against
// the M23: the M20's start (no M23 features), a unit record of 10 words, record 4 of 57 words (the
// exposure-limit modes with their per-axis limits, three axis filters, five pauses), profile setups
// without the calibration factor, main results in 13-word blocks with vdv and the vector, the
// calibrations of the three axes only (record 71, three nested records).

#include "parsers/models/UnitFileParserM23_ver108.hpp"

class UnitFileParserM20K_ver101 : public UnitFileParserM23_ver108 {
public:
    using UnitFileParserM23_ver108::UnitFileParserM23_ver108;
    const wchar_t* parserName() const override { return L"UnitFileParserM20K_ver101"; }

    void resetFileResults() override;
    void readCalibrationsRecord(std::istream& in, std::uint16_t words) override;

    // The block reader of the summary converters.
    static void readVlmValues(std::istream& in, VLMResults& result) {
        readVlmBlock(in, result, nullptr, vlmBlockM20K);
    }
    // The dose standard of record 4's word 20 (version 102 adds 6 and 7).
    virtual std::int32_t doseStandardOfWord(std::uint16_t word) const;

protected:
    std::uint16_t setupMinWords() const override { return 57; }
    void readSetupTail(PayloadReader& r) override;
    void readSetupExtension(PayloadReader&) override {}
    std::optional<std::int32_t> filterCodeOf(std::uint16_t word) const override;
    const VlmBlockLayout& vlmBlockLayout() const override { return vlmBlockM20K; }
    void applyProfileCalibration(ChannelInfo&, int, std::int16_t) override {}
    std::uint16_t unitRecordMinWords() const override { return 10; }
    void readUnitRecordTail(PayloadReader& r) override;
    std::uint16_t calibrationsMinWords() const override { return 31; }
    int calibrationsCount() const override { return 3; }
    bool calibratesForce() const override { return false; }
    // The highest exposure-limit mode of record 4 (3, the crest-factor limits, from 102).
    virtual std::int32_t highestLimitMode() const { return 2; }
};

#pragma once
// M23 three-channel vibration meter (X, Y, Z of one transducer) with force, pauses and summary
// results, file-format version 104, over M20 113. Against the M20: record 4 from word 17 on (one
// reference level, the dose standard, the summary-result logger mask, the hand-arm limits, two axis
// filters); nested record 8 without vdv, the vector in channel 1's profile 1; record 45 is the wave
// recording trigger; record 64 sets no result bit; record 72 is skipped.

#include "parsers/models/UnitFileParserM20_ver113.hpp"

class UnitFileParserM23_ver104 : public UnitFileParserM20_ver113 {
public:
    using UnitFileParserM20_ver113::UnitFileParserM20_ver113;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver104"; }

    void resetFileResults() override;
    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readVectorSetupRecord(std::istream& in, std::uint16_t words) override;
    // Every trigger record has 15 words: the measurement and logger triggers of M20 113 with a trigger
    // period; the event (49) and wave (45) setups with sampling, recording time and the axes' ranges.
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
    // An M23 file is always read to its end (its summary results follow the logger data).
    bool skipLoggerData() override { return false; }
    // The block reader of the summary converters.
    static void readVlmValues(std::istream& in, VLMResults& result) {
        readVlmBlock(in, result, nullptr, vlmBlockM23);
    }
    // Record 72 holds nothing this family reads.
    virtual void readReservedRecord72(std::istream&, std::uint16_t) {}

protected:
    std::uint16_t setupMinWords() const override { return 39; }
    void readSetupTail(PayloadReader& r) override;
    // Nothing behind word 38 in this version (the M20's words there are not the M23's).
    void readSetupExtension(PayloadReader&) override {}
    // Record 4's words 22 to 30: the three calibrations (from 106 the force threshold).
    virtual void readSetupCalibrations(PayloadReader& r);
    // Record 4's summary-result logger mask word.
    virtual std::uint32_t summaryMaskOf(std::uint16_t word) const { return word; }
    const VlmBlockLayout& vlmBlockLayout() const override { return vlmBlockM23; }
};

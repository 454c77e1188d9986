#pragma once
// M23 file-format version 105: levels in hundredths of a dB (nested record 8 of 13 words with a status
// word), record 4 with the force logger and the force pre-calibration (44 words), spectrum filters 1
// and 121, the summary-result logger mask's bit 0x40 as 0x200, the channel's calibration factor from
// its first profile's setup, unscaled.

#include "core/types/ForceResults.hpp"
#include "parsers/models/UnitFileParserM23_ver104.hpp"

class UnitFileParserM23_ver105 : public UnitFileParserM23_ver104 {
public:
    using UnitFileParserM23_ver104::UnitFileParserM23_ver104;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver105"; }

    void resetFileResults() override;
    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    // Record 73: the force results of channels 1 to 3 (maximum and average; from 106 the FL+ time).
    virtual void readForceResultsRecord(std::istream& in, std::uint16_t words);

    // The block reader of the summary converters.
    static void readVlmValues(std::istream& in, VLMResults& result) {
        readVlmBlock(in, result, nullptr, vlmBlockM23Status);
    }

protected:
    std::uint16_t setupMinWords() const override { return 44; }
    virtual std::uint16_t forceResultsMinWords() const { return 4; }
    // Record 73 behind the average (the reader stands at word 4).
    virtual void readForceResultsTail(PayloadReader&, ForceResults&) {}
    void readSetupExtension(PayloadReader& r) override;
    std::optional<std::int32_t> filterCodeOf(std::uint16_t word) const override;
    std::uint32_t summaryMaskOf(std::uint16_t word) const override {
        return (word & 0xFu) | ((word & 0x40u) != 0 ? 0x200u : 0u);
    }
    const VlmBlockLayout& vlmBlockLayout() const override { return vlmBlockM23Status; }
    void applyProfileCalibration(ChannelInfo& channel, int profile, std::int16_t word) override;
};

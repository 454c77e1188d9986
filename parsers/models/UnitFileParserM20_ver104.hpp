#pragma once
// M20 three-channel vibration meter, file-format version 104, over G4x 603; the M21 and (through the
// M23) the M20K derive from it.
//
// Against G4x: three channels made at the start of every parse; header records of 14 and 10 words
// (record 1 with the second date, 48 bytes together); record 4 of its own (29 words: option word,
// start delay, exposure time, three reference levels and three calibrations); profile setups (record
// 5) and main results (record 7) whose nested records walk the channels fastest (nested i is channel
// i mod 3, profile i div 3), record 7's low byte masking whole profiles; nested record 8 of 12 words
// with the overload time in every profile; the vector setup and result (record 64).
//
// Record 4 is read by one body for every version: the words up to 16, then readSetupTail (the M20's
// words up to 28, then readSetupExtension from word 29 on, which later versions extend).

#include <cstdint>
#include <istream>
#include <span>
#include <vector>

#include "parsers/models/MeterBlocks.hpp"
#include "parsers/models/UnitFileParserG4x_ver603.hpp"

class UnitFileParserM20_ver104 : public UnitFileParserG4x_ver603 {
public:
    static constexpr std::size_t headerRecordsSize = 48;
    static constexpr std::int32_t channelCount = 3;

    using UnitFileParserG4x_ver603::UnitFileParserG4x_ver603;
    const wchar_t* parserName() const override { return L"UnitFileParserM20_ver104"; }

    // Record 1 with the second date and time (zeros for none or 1 January 1970).
    void writeFileHeaderRecord(std::vector<std::uint8_t>& out) const override;
    // Record 2 of nine words (no closing zero word).
    void writeUnitRecord(std::vector<std::uint8_t>& out) const override;
    std::size_t getHeaderRecordsSize() const override;

    void resetFileResults() override;
    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;

    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    void readProfilesRecord(std::istream& in, std::uint16_t words) override;
    void readMainResultsRecord(std::istream& in, std::uint16_t words) override;
    void readVlmResults(std::istream& in, std::uint16_t words, ProfileResults& profile) override;
    // Record 64: the vector's axes and coefficients, and the vector result.
    virtual void readVectorSetupRecord(std::istream& in, std::uint16_t words);

protected:
    // The fewest words of record 4, and the words behind word 28 (the reader stands at word 29).
    virtual std::uint16_t setupMinWords() const { return 29; }
    virtual void readSetupExtension(PayloadReader&) {}
    // Record 4 from word 17 on (the reader stands there): the M20's reference levels and calibrations,
    // then readSetupExtension.
    virtual void readSetupTail(PayloadReader& r);
    // The layout of nested record 8 (its fewest words: the layout's bytes / 2).
    virtual const VlmBlockLayout& vlmBlockLayout() const;
    // After nested record 8 of `profile` was read: the enclosing record 7's payload and the nested
    // body's offset in it (later versions read a value from another channel's block).
    virtual void afterVlmBlock(std::span<const std::uint8_t>, std::size_t, ProfileResults&) {}
    // Word 3 of a nested record 6 (profile index `profile`): the channel's calibration factor.
    virtual void applyProfileCalibration(ChannelInfo& channel, int profile, std::int16_t word);
    // The three channels' calibration types, dates and times (nine words).
    void readAxisCalibrations(PayloadReader& r);
    // Record 4's spectrum filter word: 0 is filter 0, anything else no filter.
    std::optional<std::int32_t> filterCodeOf(std::uint16_t word) const override;

    SetupChannelWord setupChannelWord() const override { return SetupChannelWord::Ignored; }
    // Every channel takes record 4's input and range, and the profiles record 4 announces.
    void applySetupInputAndRange(std::uint16_t input, std::uint16_t range) override;
    void makeSetupProfiles(std::uint16_t count) override;
    bool readsTextSetupVersion() const override { return true; }

    // The (channel, profile) a nested record of records 5 and 7 belongs to, checked against the setup
    // (InvalidFileFormatException kind 4 for the channel, 5 for the profile).
    std::pair<std::int32_t, std::int32_t> nestedTarget(int index) const;
};

#pragma once
// M26 file-format version 316: a measurement setup of at least 39 words, and the channel setup's wave
// range (word 7) in place of the range gain factor. Files of version 316 itself write channel setups
// one word short (7 words in a record 5 of 9 words per channel); they are read as the 8 they stand for.

#include "parsers/models/UnitFileParserM26_ver315.hpp"

class UnitFileParserM26_ver316 : public UnitFileParserM26_ver315 {
public:
    using UnitFileParserM26_ver315::UnitFileParserM26_ver315;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver316"; }

    void readChannelSetup(std::istream& in, std::uint16_t& words, ChannelInfo& channel,
                          std::uint16_t outerWords) override;

protected:
    std::uint16_t measureInfoMinWords() const override { return 39; }
    void readChannelSetupTail(PayloadReader& r, std::uint16_t words, ChannelInfo& channel) override;
    // The wave range of a channel from its word: word + calibration factor + 903, and for an A-like
    // first profile (filter family 1) the acceleration reference less the velocity reference plus 3400
    // (all in the stored hundredths).
    Db100 waveRangeOf(std::int16_t word, const ChannelInfo& channel) const;
};

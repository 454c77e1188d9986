#pragma once
// M26 file-format version 315: logged octave values are stored in hundredths of a dB, the channel
// setup carries a range gain factor (word 6) and the vector setup its vector type (word 9).

#include "parsers/models/UnitFileParserM26_ver314.hpp"

class UnitFileParserM26_ver315 : public UnitFileParserM26_ver314 {
public:
    using UnitFileParserM26_ver314::UnitFileParserM26_ver314;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver315"; }

    void resetFileResults() override;

protected:
    void readChannelSetupTail(PayloadReader& r, std::uint16_t words, ChannelInfo& channel) override;
    void readVectorInfoTail(PayloadReader& r, VectorInfo& v) override;
};

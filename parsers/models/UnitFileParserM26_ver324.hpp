#pragma once
// M26 file-format version 324: the event-recording setup (record 57, at least 7 words) names the signal
// source (word 6). A recording that follows the second profile moves each channel's known wave range
// from the first profile's weighting to the second's.

#include "parsers/models/UnitFileParserM26_ver321.hpp"

class UnitFileParserM26_ver324 : public UnitFileParserM26_ver321 {
public:
    using UnitFileParserM26_ver321::UnitFileParserM26_ver321;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver324"; }

protected:
    std::uint16_t eventRecordingSetupMinWords() const override { return 7; }
    void readEventRecordingSetupTail(PayloadReader& r) override;
};

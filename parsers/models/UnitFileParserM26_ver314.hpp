#pragma once
// M26 file-format version 314: the event-recording setup (record 57: rate, channels, sample size and
// recording time). Its body serves every later version; version 324 adds the signal source.

#include "parsers/models/UnitFileParserM26_ver313.hpp"

class UnitFileParserM26_ver314 : public UnitFileParserM26_ver313 {
public:
    using UnitFileParserM26_ver313::UnitFileParserM26_ver313;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver314"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    virtual void readEventRecordingSetup(std::istream& in, std::uint16_t words);

protected:
    virtual std::uint16_t eventRecordingSetupMinWords() const { return 6; }
    // What a version reads after the six words (the reader spans the payload).
    virtual void readEventRecordingSetupTail(PayloadReader&) {}
};

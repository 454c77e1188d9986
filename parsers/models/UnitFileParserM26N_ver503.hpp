#pragma once
// M26N file-format version 503: the setup-text record (77, and 78 with no logger-block check after it)
// in the form "AA1,<version><sub-version digit>," or "AA,<...>,", then a line "AA2,...," of no use. Its
// setup files' record 2 states 503.

#include "parsers/models/UnitFileParserM26N_ver501.hpp"

class UnitFileParserM26N_ver503 : public UnitFileParserM26N_ver501 {
public:
    using UnitFileParserM26N_ver501::UnitFileParserM26N_ver501;
    const wchar_t* parserName() const override { return L"UnitFileParserM26N_ver503"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readSetupTextRecord(std::istream& in, std::uint16_t words) override;

protected:
    std::uint16_t unitRecordVersion() const override { return 503; }
};

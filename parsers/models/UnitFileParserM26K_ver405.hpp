#pragma once
// M26K file-format version 405 (and every later M26K version): a unit record of at least 10 words with
// the 32-bit unit number in words 8-9, the strap types of the force channels behind record 5 (which
// then holds at least 9 words per channel and 16 more), and record 75, read and of no use.
//
// It heads the binary setup files of versions 405 to 500 with records 1 and 2 (46 bytes): record 2
// holds 0, the unit type, software version and date, the sub-type, the file-system version of the
// class (not the unit's), 0, the minor version (low byte) and sub-version (high byte), and the 32-bit
// unit number.

#include "parsers/models/UnitFileParserM26K_ver403.hpp"

class UnitFileParserM26K_ver405 : public UnitFileParserM26K_ver403 {
public:
    static constexpr std::size_t headerRecordsSize = 46;

    using UnitFileParserM26K_ver403::UnitFileParserM26K_ver403;
    const wchar_t* parserName() const override { return L"UnitFileParserM26K_ver405"; }

    void writeUnitRecord(std::vector<std::uint8_t>& out) const override;
    std::size_t getHeaderRecordsSize() const override { return headerRecordsSize; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readChannelSetups(std::istream& in, std::uint16_t words) override;
    virtual void skipRecord75(std::istream& in, std::uint16_t words);

protected:
    // The file-system version record 2 states.
    virtual std::uint16_t unitRecordVersion() const { return 405; }
    std::uint16_t unitInfoMinWords() const override { return 10; }
    bool unitNumberInFirstWord() const override { return false; }
    void readChannelSetupsTail(PayloadReader& r) override;
    // Whether record 5 ends with the force channels' strap types.
    virtual bool readsStrapTypes() const { return true; }
};

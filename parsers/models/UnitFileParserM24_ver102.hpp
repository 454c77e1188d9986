#pragma once
// M24 file-format version 102: the names record (88) with the unit, setup and profile names, which
// record 4 gives its profiles; the unit record adds the microphone's serial number and the high half
// of the unit number; the dose block adds profile 1's Lc-a, also in the summary results.

#include <array>
#include <string>

#include "parsers/models/UnitFileParserM24_ver101.hpp"

class UnitFileParserM24_ver102 : public UnitFileParserM24_ver101 {
public:
    static constexpr std::uint16_t namesRecordId = 88;

    using UnitFileParserM24_ver101::UnitFileParserM24_ver101;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver102"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void postProcess() override;
    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    virtual void readNamesRecord(std::istream& in, std::uint16_t words);

    static void readDoseValues(std::istream& in, DoseMeterResults& result, const SettingsInfo* settings,
                               const UndefinedReport* log);

    // The texts of record 88, empty until it is read.
    std::wstring unitNameText;
    std::wstring setupNameText;
    std::array<std::wstring, 3> profileNames;

protected:
    // The fewest words of record 2 (the microphone's serial number needs 11).
    virtual std::uint16_t unitRecordMinWords() const { return 11; }
    void readSetupExtension(PayloadReader& r) override;
    void decodeDoseValues(std::istream& in, DoseMeterResults& r, const UndefinedReport* log) const override;
};

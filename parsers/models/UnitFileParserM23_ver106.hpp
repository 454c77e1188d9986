#pragma once
// M23 file-format version 106: record 4 of 55 words (the force FL+ threshold in place of the
// calibrations, five pauses), a unit record of its own (12 words: the high word of the unit number, the
// microphone serial number), the calibrations of the three axes and the force (record 71) and the
// unit and setup names (record 88).

#include <string>

#include "parsers/models/UnitFileParserM23_ver105.hpp"

class UnitFileParserM23_ver106 : public UnitFileParserM23_ver105 {
public:
    using UnitFileParserM23_ver105::UnitFileParserM23_ver105;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver106"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    virtual void readCalibrationsRecord(std::istream& in, std::uint16_t words);
    virtual void readUnitNamesRecord(std::istream& in, std::uint16_t words);

    // Record 88's texts as read.
    std::wstring unitNameText;
    std::wstring setupNameText;

protected:
    std::uint16_t setupMinWords() const override { return 55; }
    void readSetupCalibrations(PayloadReader& r) override;
    void readSetupExtension(PayloadReader& r) override;
};

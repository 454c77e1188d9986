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
    // A trigger record of a kind this version does not know is refused.
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
    virtual void readCalibrationsRecord(std::istream& in, std::uint16_t words);
    virtual void readUnitNamesRecord(std::istream& in, std::uint16_t words);

    // Record 88's texts as read.
    std::wstring unitNameText;
    std::wstring setupNameText;

protected:
    // Record 2: its fewest words, and what follows the sub-version and the unit number's high word.
    virtual std::uint16_t unitRecordMinWords() const { return 12; }
    virtual void readUnitRecordTail(PayloadReader& r);
    // Record 71: its fewest words, the number of nested records, and whether target 3 (the force) exists.
    virtual std::uint16_t calibrationsMinWords() const { return 41; }
    virtual int calibrationsCount() const { return 4; }
    virtual bool calibratesForce() const { return true; }
    // Five pauses of three words (enabled, start, stop), then the pause bit of the measurement.
    void readPauses(PayloadReader& r);
    std::uint16_t setupMinWords() const override { return 55; }
    std::uint16_t forceResultsMinWords() const override { return 8; }
    void readForceResultsTail(PayloadReader& r, ForceResults& f) override;
    void readSetupCalibrations(PayloadReader& r) override;
    void readSetupExtension(PayloadReader& r) override;
};

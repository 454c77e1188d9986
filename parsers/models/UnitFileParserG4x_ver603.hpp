#pragma once
// G4x files of file-format version 603: a base only (no factory family creates it); the H51 lineage
// and the M20 family derive from it.
//
// Against G3x: header records of 14 and 11 words, the triggers in records of their own (43 measurement,
// 44 logger, 45 recorder, 49 event), the external input/output record 46, the text setup version
// record 65 (also read from 32), a measurement setup (record 4) without the trigger words but with
// the dose, calibration, RPM and outdoor words, the profile word of record 6 kept as the logger mask,
// and a unit record with the software sub-version; RT60 settings (record 26) set the first feature bit.

#include <cstdint>
#include <istream>
#include <vector>

#include "parsers/models/UnitFileParserG3x_ver514.hpp"

class TriggerInfo;

class UnitFileParserG4x_ver603 : public UnitFileParserG3x_ver514 {
public:
    // Bytes the two header-record writers append together (the caller adds the 4 bytes of the second
    // date that record 1 announces).
    static constexpr std::size_t headerRecordsSize = 50;

    explicit UnitFileParserG4x_ver603(SingleFile& file, ParserEvents* events = nullptr);

    // The class's name, so that a parse can tell which version read a file.
    const wchar_t* parserName() const override { return L"UnitFileParserG4x_ver603"; }

    void writeFileHeaderRecord(std::vector<std::uint8_t>& out) const override;
    void writeUnitRecord(std::vector<std::uint8_t>& out) const override;
    std::size_t getHeaderRecordsSize() const override;

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;

    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    void readVlmResults(std::istream& in, std::uint16_t words, ProfileResults& profile) override;
    void readTextSetupVersionRecord(std::istream& in, std::uint16_t words) override;
    // The shared reader, then bit 0 of the RT60 settings' features word.
    void readRt60SetupRecord(std::istream& in, std::uint16_t words) override;
    // Trigger kinds: 0 measurement, 1 logger, 2 recorder, 3 event, 4 wave. Returns the trigger filled
    // (a default one for another kind).
    virtual TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind);
    virtual void readExtIoRecord(std::istream& in, std::uint16_t words);

    // The packed date word of a date, or 0 when its year cannot be packed (2000 to 2127): a wrapped
    // year would name another date. With `dayBefore2000` a year before 2000 gives the day alone.
    static std::uint16_t packedDateWord(const DateTime& date, bool dayBefore2000);

protected:
    std::optional<std::int32_t> filterCodeOf(std::uint16_t word) const override;
    std::uint32_t profileBufferOf(std::uint16_t word, std::uint32_t current) const override;
    // Whether the unit writes a text setup version record worth reading.
    virtual bool readsTextSetupVersion() const;
    // Whether the unit is the one G4x instrument whose vibration meter has no valid p-p or vdv.
    bool isVibrationLimitedUnit() const;
    // The trigger source of a G4x trigger record's source word.
    std::int32_t triggerSourceOf(std::uint16_t word, std::int32_t mode) const;
    TriggerInfo* triggerTarget(int kind, std::uint32_t& featureBit) const;
};

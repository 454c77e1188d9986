#pragma once
// M26 file-format version 313: a unit record of at least 8 words with the software sub-version (and a
// 32-bit unit number when the first word is 0), the measurement trigger's source word, the vector setup
// of channels 1-3 or 4-6 moved to record 56, the vibration-dose setup of record 31 per channel group
// with its action and limit values, the two vector counts behind the summary results, and user filters
// of any coefficient count, each type kept once.
//
// Records 2, 31 and 56 are read by one body each for this and every later version of the family; the
// hooks below say what later versions change.

#include "parsers/models/UnitFileParserM26_ver311.hpp"

class UnitFileParserM26_ver313 : public UnitFileParserM26_ver311 {
public:
    using UnitFileParserM26_ver311::UnitFileParserM26_ver311;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver313"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readUnitInfo(std::istream& in, std::uint16_t words) override;
    void readVectorInfo(std::istream& in, std::uint16_t words) override;
    void readVibDoseInfo(std::istream& in, std::uint16_t words) override;
    void readUserFilterRecord(std::istream& in, std::uint16_t words) override;

protected:
    void readMeasureInfoTail(PayloadReader& r) override;
    void readSummaryResultsTail(PayloadReader& r) override;

    // Record 2: the fewest words, whether word 0 is the unit number (the 32-bit number of words 8-9
    // replaces it when it is 0), whether word 7's low byte is the minor version, the unit's feature bits.
    virtual std::uint16_t unitInfoMinWords() const { return 8; }
    virtual bool unitNumberInFirstWord() const { return true; }
    virtual bool readsMinorVersion() const { return false; }
    virtual std::uint32_t unitFeatureBits() const { return 0x3; }
    // Record 56: what a version reads after the nine words (the reader spans the payload).
    virtual void readVectorInfoTail(PayloadReader&, VectorInfo&) {}
    // Record 31: the fewest words, the standard of word 6, and the limit values from word 7 on.
    virtual std::uint16_t vibDoseMinWords() const { return 15; }
    virtual std::int32_t vibDoseStandardOf(std::uint16_t word) const;
    virtual void readVibDoseLimits(PayloadReader& r, VibDoseInfo& v);
};

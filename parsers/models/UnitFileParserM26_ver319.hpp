#pragma once
// M26 file-format version 319: force measurements. Record 5 ends with the force flags and logger masks
// of channels 1-3 and 4-6, record 13 with two force result records (nested 73, read when the group's
// flag bit 0 is set), record 49 is the trigger list (nested 50 and 76; the last one is the event
// recording's trigger), 74 is passed over. The logger record holds the profile values, the vectors of
// channels 1-3 and 4-6, the force values and the spectra (no RPM, no dominant frequencies).

#include "parsers/models/UnitFileParserM26_ver317.hpp"

class UnitFileParserM26_ver319 : public UnitFileParserM26_ver317 {
public:
    using UnitFileParserM26_ver317::UnitFileParserM26_ver317;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver319"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readTriggerListRecord(std::istream& in, std::uint16_t words) override;
    // `group` 0: channels 1-3, 1: channels 4-6.
    virtual void readForceResults(std::istream& in, std::uint16_t words, int group);
    virtual void readTriggerSetup(std::istream& in, std::uint16_t words, TriggerInfo& to);
    virtual void skipRecord74(std::istream&, std::uint16_t) {}

    std::uint32_t forceFlags1_3 = 0;  // record 5; bit 0 announces the force results of record 13
    std::uint32_t forceFlags4_6 = 0;

protected:
    void readChannelSetupsTail(PayloadReader& r) override;
    void readSummaryResultsTail(PayloadReader& r) override;
    std::vector<LoggedVector> loggedVectors() const override;
    bool logsRpm() const override { return false; }
    bool logsDominantFrequencies() const override { return false; }
    std::vector<LoggedForce> loggedForces() const override;
    // Record 73: the fewest words, and what a version reads behind the four values.
    virtual std::uint16_t forceResultsMinWords() const { return 4; }
    virtual void readForceResultsTail(PayloadReader&, ForceResults&) {}
};

#pragma once
// M24 personal dose meter, file-format version 101, over H51 version 104. One sound channel with up to
// three profiles whose main results are always dose results (19-word blocks with the upper-limit time
// and the peak count, levels in hundredths of a dB); a measurement setup (record 4) of its own with
// three dose channels; profile setups with a peak filter; logger records whose flags word also marks
// records of high vibration (bit 1); summary-result sequences over 40-byte profile blocks with the
// overload at byte 44.
//
// Record 4 is read by one body for all M24 versions: the head shared with the lineage, words 12 to 37,
// then readSetupExtension from word 38 on, which later versions extend.

#include <array>
#include <string>

#include "parsers/models/UnitFileParserH51_ver104.hpp"

struct SummaryLayout;

class UnitFileParserM24_ver101 : public UnitFileParserH51_ver104 {
public:
    using UnitFileParserH51_ver104::UnitFileParserH51_ver104;
    const wchar_t* parserName() const override { return L"UnitFileParserM24_ver101"; }

    void postProcess() override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    void collectLoggerTimeLists(const std::uint8_t* record, std::uint32_t size, std::int64_t start,
                                std::int64_t end, RangeList& highVibration,
                                RangeList& noMotion) const override;

    // The dose block of this version (also that of its summary converters): no Lc-a.
    static void readDoseValues(std::istream& in, DoseMeterResults& result, const SettingsInfo* settings,
                               const UndefinedReport* log);
    // The time lists of a logger record's flags word (its first word): bit 1 adds the record to
    // `highVibration`, bit 2 to `noMotion`, each only when `bits` holds it. Shared with the H51 from
    // version 107, which takes the M24's flags.
    static void collectFlagWordTimeLists(const std::uint8_t* record, std::uint32_t size, std::int64_t start,
                                         std::int64_t end, std::uint16_t bits, RangeList& highVibration,
                                         RangeList& noMotion);
    // The summary layout of the family: `lca` adds Lc-a (profile 1), `idle` the idle time (byte 84).
    static SummaryLayout summaryLayout(bool lca, bool idle);

protected:
    // The fewest words of record 4, and the words behind word 37 (the reader stands at word 38).
    virtual std::uint16_t setupMinWords() const { return 39; }
    virtual void readSetupExtension(PayloadReader&) {}
    // The flag bits of a logger record that fill the time lists.
    virtual std::uint16_t loggerTimeListBits() const { return 0x2; }

    std::optional<std::int32_t> filterCodeOf(std::uint16_t word) const override;
    std::optional<std::int32_t> peakFilterCodeOf(std::uint16_t word) const override {
        return filterCodeOf(word);
    }
    MainMeter mainResultsMeter() const override { return MainMeter::Dose; }
    bool completesMainResults() const override { return false; }
    std::uint16_t meterValuesMinWords() const override { return 19; }
    void decodeDoseValues(std::istream& in, DoseMeterResults& r, const UndefinedReport* log) const override;
};

#pragma once
// G45 file-format version 308, over G38 222: the trigger of record 4 is the measurement trigger, record 49
// is the trigger list (read by later versions; passed over here), 50 is passed over and the meteo record
// moves to 51. A base only: the M26 families derive from it.

#include "parsers/models/UnitFileParserG38_ver222.hpp"

class UnitFileParserG45_ver308 : public UnitFileParserG38_ver222 {
public:
    using UnitFileParserG38_ver222::UnitFileParserG38_ver222;
    const wchar_t* parserName() const override { return L"UnitFileParserG45_ver308"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    std::uint8_t meteoRecordId() const override { return 51; }

    virtual void readTriggerListRecord(std::istream&, std::uint16_t) {}
    virtual void skipRecord50(std::istream&, std::uint16_t) {}

protected:
    void readMeasureInfoTail(PayloadReader& r) override;
};

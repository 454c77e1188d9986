#pragma once
// M26 multi-channel sound and vibration meter, file-format version 311 (also 312 and the unit record of
// any version), over G45 308: records 30, 31, 49, 50 and 54 are passed over, and record 44 names the
// seat's base and seat axes as channel triples (1-3 or 4-6).

#include "parsers/models/UnitFileParserG45_ver308.hpp"

class UnitFileParserM26_ver311 : public UnitFileParserG45_ver308 {
public:
    using UnitFileParserG45_ver308::UnitFileParserG45_ver308;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver311"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void readSeatChannels(std::istream& in, std::uint16_t words) override;
};

#pragma once
// M26 file-format version 326: further vibration-dose standards (words 6, 7 and 8 of record 31 stand
// for standards 100, 101 and 6).

#include "parsers/models/UnitFileParserM26_ver324.hpp"

class UnitFileParserM26_ver326 : public UnitFileParserM26_ver324 {
public:
    using UnitFileParserM26_ver324::UnitFileParserM26_ver324;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver326"; }

protected:
    std::int32_t vibDoseStandardOf(std::uint16_t word) const override {
        switch (word) {
            case 6:
                return 100;
            case 7:
                return 101;
            case 8:
                return 6;
            default:
                return UnitFileParserM26_ver324::vibDoseStandardOf(word);
        }
    }
};

#pragma once
// M26 file-format version 327: a measurement setup of at least 40 words with the FL+ threshold (word
// 39), force results of at least 6 words whose count of FL+ events (words 4-5) gives FL+ per second of
// the measurement, and five words of no use behind record 5's force words.

#include "parsers/models/UnitFileParserM26_ver326.hpp"

class UnitFileParserM26_ver327 : public UnitFileParserM26_ver326 {
public:
    using UnitFileParserM26_ver326::UnitFileParserM26_ver326;
    const wchar_t* parserName() const override { return L"UnitFileParserM26_ver327"; }

protected:
    std::uint16_t measureInfoMinWords() const override { return 40; }
    void readMeasureInfoTail(PayloadReader& r) override;
    std::uint16_t forceResultsMinWords() const override { return 6; }
    void readForceResultsTail(PayloadReader& r, ForceResults& f) override;
};

#pragma once
// M20K file-format version 103 and later: record 4 of 62 words, ending in the axes' weighting
// coefficients and the orientation of the transducer's axes.

#include "parsers/models/UnitFileParserM20K_ver102.hpp"

class UnitFileParserM20K_ver103 : public UnitFileParserM20K_ver102 {
public:
    using UnitFileParserM20K_ver102::UnitFileParserM20K_ver102;
    const wchar_t* parserName() const override { return L"UnitFileParserM20K_ver103"; }

protected:
    std::uint16_t setupMinWords() const override { return 62; }
    void readSetupExtension(PayloadReader& r) override;
};

#pragma once
// M23 file-format version 107: after record 71 the force calibrations carry no factor (0, and the
// factor-not-valid bit).

#include "core/types/MeasureInfo.hpp"
#include "parsers/models/UnitFileParserM23_ver106.hpp"

class UnitFileParserM23_ver107 : public UnitFileParserM23_ver106 {
public:
    using UnitFileParserM23_ver106::UnitFileParserM23_ver106;
    const wchar_t* parserName() const override { return L"UnitFileParserM23_ver107"; }

    void readCalibrationsRecord(std::istream& in, std::uint16_t words) override {
        UnitFileParserM23_ver106::readCalibrationsRecord(in, words);
        for (CalibrationInfo* cal :
             {&measureInfo->forceInfo.preCalibrationInfo, &measureInfo->forceInfo.postCalibrationInfo}) {
            cal->calibrationFactor = Db100::fromRaw(0);
            cal->featuresMask |= 0x2;
        }
    }
};

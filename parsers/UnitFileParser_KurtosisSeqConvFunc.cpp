#include "parsers/UnitFileParser_KurtosisSeqConvFunc.hpp"

#include <cmath>
#include <limits>

#include "parsers/RawRecordWords.hpp"

void UnitFileParser_KurtosisSeqConvFunc::prepareResult(const SeqInfo&, double& result) {
    result = 0.0;
}

void UnitFileParser_KurtosisSeqConvFunc::convert(const char* raw, const SeqInfo&, double& result,
                                                 bool& status, const DateTimeSpan&,
                                                 const DateTimeSpan&) const {
    status = false;
    const char* p = raw + ofsInRec;
    if (raw_record::isUndefined(p)) {
        result = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    result = std::pow(10.0, raw_record::u16(p) / 1000.0);
}

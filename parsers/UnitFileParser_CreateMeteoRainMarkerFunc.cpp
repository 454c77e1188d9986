#include "parsers/UnitFileParser_CreateMeteoRainMarkerFunc.hpp"

bool UnitFileParser_CreateMeteoRainMarkerFunc::operator()(const MeteoResults& record, const DateTimeSpan& t,
                                                          unsigned char) {
    if (record.has(MeteoResults::rainBit) && record.rain > 0) {
        range.push_back(t - step + DateTimeSpan(1));
        range.push_back(t);
    }
    return true;
}

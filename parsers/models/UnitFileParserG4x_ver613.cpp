#include "parsers/models/UnitFileParserG4x_ver613.hpp"

void UnitFileParserG4x_ver613::readVlmResults(std::istream& in, std::uint16_t words,
                                              ProfileResults& profile) {
    UnitFileParserG4x_ver603::readVlmResults(in, words, profile);
    if (isVibrationLimitedUnit())
        profile.vlmResults.vlmResultsMask |= 0x02;
}

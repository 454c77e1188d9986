#include "parsers/models/UnitFileParserM26_ver332.hpp"

#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserM26_ver332::readChannelSetupsTail(PayloadReader& r) {
    UnitFileParserM26_ver330::readChannelSetupsTail(r);
    const auto flagsOf = [&](std::uint32_t word, ForceInfo& f) {
        if ((word & 0x2) != 0)
            f.flags |= 0x1;
        if ((word & secondForceFlagBit()) != 0)
            f.flags |= 0x2;
        f.featuresMask |= ForceInfo::forceLoggerBit;
    };
    flagsOf(forceFlags1_3, measureInfo->forceInfo);
    flagsOf(forceFlags4_6, measureInfo->forceInfo4_6);
}

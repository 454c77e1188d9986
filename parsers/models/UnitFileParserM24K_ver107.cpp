#include "parsers/models/UnitFileParserM24K_ver107.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserM24K_ver107::readCompFilterTypeWord(PayloadReader& r, MicInfo& mic,
                                                       std::uint32_t features) {
    r.seek(74);
    mic.compFilterType = r.u16() == 1 ? 1 : 0;
    mic.micFeatures = features;
}

void UnitFileParserM24K_ver107::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24K_ver106::readSetupExtension(r);
    readCompFilterTypeWord(r, channel().micInfo, MicInfo::compFilterBit | MicInfo::compFilterTypeBit);
}

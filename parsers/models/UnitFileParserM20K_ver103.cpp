#include "parsers/models/UnitFileParserM20K_ver103.hpp"

#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserM20K_ver103::readSetupExtension(PayloadReader& r) {
    VibDoseInfo& d = measureInfo->vibDoseInfo;
    for (double& c : d.xyzCoefs)
        c = r.i16() / 100.0;
    // A code the program does not know leaves the orientation unknown.
    const std::uint16_t axes = r.u16();
    const std::uint16_t orientation = r.u16();
    if (axes <= 2)
        d.axesOrientation = static_cast<VibDoseInfo::AxesOrientation>(axes);
    if (orientation <= 2)
        d.orientation = static_cast<VibDoseInfo::Orientation>(orientation);
    d.features |= 0x200;
}

#include "parsers/models/UnitFileParserM26_ver320.hpp"

#include "core/types/VibDoseInfo.hpp"

void UnitFileParserM26_ver320::readVibDoseLimits(PayloadReader& r, VibDoseInfo& v) {
    const auto triple = [&](double& x, double& y, double& z) {
        x = r.u16() / 100.0;
        y = r.u16() / 100.0;
        z = r.u16() / 100.0;
    };
    triple(v.haEAV_X, v.haEAV_Y, v.haEAV_Z);
    triple(v.haELV_X, v.haELV_Y, v.haELV_Z);
    triple(v.wbEAV_X, v.wbEAV_Y, v.wbEAV_Z);
    triple(v.wbELV_X, v.wbELV_Y, v.wbELV_Z);
    // One word per limit says, for all three axes, whether it is an acceleration (0) or a VDV.
    const auto units = [&](bool& x, bool& y, bool& z) { x = y = z = r.u16() == 0; };
    units(v.haEAV_Xs2, v.haEAV_Ys2, v.haEAV_Zs2);
    units(v.haELV_Xs2, v.haELV_Ys2, v.haELV_Zs2);
    units(v.wbEAV_Xs2, v.wbEAV_Ys2, v.wbEAV_Zs2);
    units(v.wbELV_Xs2, v.wbELV_Ys2, v.wbELV_Zs2);
    v.features |= VibDoseInfo::userValuesBit | VibDoseInfo::wbPerAxisBit | VibDoseInfo::haPerAxisBit;
}

#include "core/types/VibDoseInfo.hpp"

#include <algorithm>

namespace {

constexpr std::int32_t poland = 2;

int ruleOf(bool s2) {
    return s2 ? VibDoseInfo::accelerationRule : VibDoseInfo::vdvRule;
}

}  // namespace

bool VibDoseInfo::operator==(const VibDoseInfo& other) const {
    return xAxisChannel == other.xAxisChannel && yAxisChannel == other.yAxisChannel &&
           zAxisChannel == other.zAxisChannel && vibDoseType == other.vibDoseType &&
           exposureTime == other.exposureTime && vibDoseStandard == other.vibDoseStandard &&
           eavLimit == other.eavLimit && elvLimit == other.elvLimit && features == other.features &&
           haEAV == other.haEAV && haELV == other.haELV && wbEAV == other.wbEAV && wbELV == other.wbELV &&
           wbEAVs2 == other.wbEAVs2 && wbELVs2 == other.wbELVs2 && ndn8 == other.ndn8 &&
           xyzCoefs == other.xyzCoefs && axesOrientation == other.axesOrientation &&
           orientation == other.orientation;
}

int VibDoseInfo::getAxisIndex(std::int32_t channel) const {
    if (channel == xAxisChannel) {
        return 0;
    }
    if (channel == yAxisChannel) {
        return 1;
    }
    if (channel == zAxisChannel) {
        return 2;
    }
    return -1;
}

std::wstring VibDoseInfo::getStandardName(std::int32_t standard) {
    switch (standard) {
        case 0:
            return L"UK";
        case 1:
            return L"Italy";
        case 2:
            return L"Poland";
        case 3:
            return L"France";
        case 4:
            return L"User";
        case 5:
            return L"Germany";
        case 6:
            return L"Spain";
        case 7:
            return L"Netherlands";
        case 8:
            return L"Hungary";
        case 9:
            return L"Russia";
        case 10:
            return L"Turkey";
        case 100:
            return L"China";
        case 101:
            return L"Brasil";
        case 102:
            return L"Directive 2002/44/EC";
        default:
            return L"???";
    }
}

std::wstring VibDoseInfo::getTypeName(std::int32_t type) {
    switch (type) {
        case handArm:
            return L"Hand-Arm";
        case wholeBody:
            return L"Whole-Body";
        default:
            return L"???";
    }
}

void VibDoseInfo::setAxisChannels(bool second) {
    const std::int32_t first = second ? 4 : 1;
    xAxisChannel = first;
    yAxisChannel = first + 1;
    zAxisChannel = first + 2;
}

std::array<double, 3> VibDoseInfo::getAxisFactors() const {
    if (hasXyzCoefs())
        return xyzCoefs;
    if (isWholeBody())
        return {1.4, 1.4, 1.0};
    return {1.0, 1.0, 1.0};
}

bool VibDoseInfo::getUserLimits(double& haEAV, double& haELV, double& wbEAV, double& wbELV, bool& wbEAVs2,
                                bool& wbELVs2) const {
    if ((features & userValuesBit) == 0)
        return false;
    // The outputs carry the members' names: the members are reached through this.
    haEAV = this->haEAV;
    haELV = this->haELV;
    wbEAV = this->wbEAV;
    wbELV = this->wbELV;
    wbEAVs2 = this->wbEAVs2;
    wbELVs2 = this->wbELVs2;
    return true;
}

bool VibDoseInfo::getLimits(double& haEAV, double& haELV, double& wbEAV, double& wbELV, bool& wbEAVs2,
                            bool& wbELVs2) const {
    if (getUserLimits(haEAV, haELV, wbEAV, wbELV, wbEAVs2, wbELVs2))
        return true;
    haEAV = 2.5;
    haELV = 5.0;
    wbEAV = 0.5;
    wbELV = 1.15;
    wbEAVs2 = true;
    wbELVs2 = true;
    switch (vibDoseStandard) {
        case 0:
        case 3:
        case 5:
            return true;
        case 1:
            wbELV = 1.0;
            return true;
        case poland:
            haEAV = 2.8;
            haELV = 11.2;
            wbEAV = 0.8;
            wbELV = 3.2;
            return true;
        default:
            return false;
    }
}

bool VibDoseInfo::getTypeLimits(double& eav, bool& eavS2, double& elv, bool& elvS2) const {
    double haEAV = 0, haELV = 0, wbEAV = 0, wbELV = 0;
    bool wbEAVs2 = false, wbELVs2 = false;
    if (!getLimits(haEAV, haELV, wbEAV, wbELV, wbEAVs2, wbELVs2))
        return false;
    if (isHandArm()) {
        eav = haEAV;
        elv = haELV;
        eavS2 = elvS2 = true;
    } else {
        eav = wbEAV;
        elv = wbELV;
        eavS2 = wbEAVs2;
        elvS2 = wbELVs2;
    }
    return true;
}

void VibDoseInfo::getAxisLimits(int axis, double& eavA, double& eavV, double& elvA, double& elvV,
                                int& eavRule, int& elvRule) const {
    const auto i = static_cast<std::size_t>(std::clamp(axis, 0, 2));
    const bool ruleEav = (features & eavLimitRuleBit) != 0;
    const bool ruleElv = (features & elvLimitRuleBit) != 0;
    if (isWholeBody()) {
        if ((features & wbPerAxisBit) != 0) {
            const std::array<double, 3> eav{wbEAV_X, wbEAV_Y, wbEAV_Z};
            const std::array<double, 3> elv{wbELV_X, wbELV_Y, wbELV_Z};
            const std::array<bool, 3> eavS2{wbEAV_Xs2, wbEAV_Ys2, wbEAV_Zs2};
            const std::array<bool, 3> elvS2{wbELV_Xs2, wbELV_Ys2, wbELV_Zs2};
            if ((features & wbCrfEavBit) != 0) {
                eavA = wbCrfEAVaw[i];
                eavV = wbCrfEAVvdv[i];
            } else {
                eavA = eavV = eav[i];
            }
            if ((features & wbCrfElvBit) != 0) {
                elvA = wbCrfELVaw[i];
                elvV = wbCrfELVvdv[i];
            } else {
                elvA = elvV = elv[i];
            }
            eavRule = ruleEav ? eavLimit : ruleOf(eavS2[i]);
            elvRule = ruleElv ? elvLimit : ruleOf(elvS2[i]);
        } else {
            eavA = eavV = wbEAV;
            elvA = elvV = wbELV;
            eavRule = ruleOf(wbEAVs2);
            elvRule = ruleOf(wbELVs2);
        }
        return;
    }
    if ((features & haPerAxisBit) != 0) {
        const std::array<double, 3> eav{haEAV_X, haEAV_Y, haEAV_Z};
        const std::array<double, 3> elv{haELV_X, haELV_Y, haELV_Z};
        const std::array<bool, 3> eavS2{haEAV_Xs2, haEAV_Ys2, haEAV_Zs2};
        const std::array<bool, 3> elvS2{haELV_Xs2, haELV_Ys2, haELV_Zs2};
        eavA = eavV = eav[i];
        elvA = elvV = elv[i];
        eavRule = ruleEav ? eavLimit : ruleOf(eavS2[i]);
        elvRule = ruleElv ? elvLimit : ruleOf(elvS2[i]);
        return;
    }
    eavA = eavV = haEAV;
    elvA = elvV = haELV;
    eavRule = elvRule = accelerationRule;
}

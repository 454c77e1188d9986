#include "core/types/VibDoseInfo.hpp"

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

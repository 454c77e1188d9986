#include "core/types/FilterType.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::wstring_view, 10> soundNames = {L"Z", L"Lin", L"A", L"C",  L"G",
                                                          L"B", L"LF",  L"U", L"AU", L""};

constexpr std::array<std::wstring_view, 29> vibNames = {
    L"Z",     L"HP1",  L"HP3", L"HP10", L"Vel1", L"Vel3", L"Vel10", L"VelMF", L"Dil1", L"Dil3",
    L"Dil10", L"WBxy", L"WBz", L"HA",   L"WBc",  L"KB",   L"Wk",    L"Wd",    L"Wc",   L"Wj",
    L"Wm",    L"Wh",   L"Wg",  L"Wb",   L"Wf",   L"Wv",   L"We",    L"Wp",    L"Wz"};

// Band-limited whole-body and hand-arm weightings, codes 116 to 124.
constexpr std::array<std::wstring_view, 9> bandLimitedNames = {
    L"BL Wk", L"BL Wd", L"BL Wc", L"BL Wj", L"BL Wm", L"BL Wh", L"BL Wg", L"BL Wb", L"BL Wf"};

constexpr std::array<std::wstring_view, 4> dinNames = {L"DIN80", L"DIN315", L"BL DIN80", L"BL DIN315"};

// Codes shared by both kinds of weighting.
std::wstring_view commonName(std::int32_t filter) {
    switch (filter) {
        case -1:
            return L"R1";
        case -2:
            return L"R2";
        case -3:
            return L"R3";
        case 0x4000:
            return L"HP";
        case 0x4001:
            return L"S1";
        case 0x4002:
            return L"S2";
        case 0x4003:
            return L"S3";
        case 0x4004:
            return L"None";
        case 0x4006:
            return L"Band limit";
        case 0x4007:
            return L"HPE";
        default:
            return {};
    }
}

template <std::size_t N>
bool inList(std::int32_t code, const std::array<std::int32_t, N>& list) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

std::wstring FilterType::getFilterName(std::int32_t filter, bool vib) {
    if (const std::wstring_view common = commonName(filter); !common.empty()) {
        return std::wstring(common);
    }
    if (!vib) {
        if (filter >= 0 && filter < static_cast<std::int32_t>(soundNames.size())) {
            return std::wstring(soundNames[static_cast<std::size_t>(filter)]);
        }
        return L"???";
    }
    if (filter >= 0 && filter < static_cast<std::int32_t>(vibNames.size())) {
        return std::wstring(vibNames[static_cast<std::size_t>(filter)]);
    }
    if (filter == 41) {
        return L"HP05";
    }
    if (filter >= 116 && filter <= 124) {
        return std::wstring(bandLimitedNames[static_cast<std::size_t>(filter - 116)]);
    }
    if (filter == 126) {
        return L"BL We";
    }
    if (filter >= 150 && filter <= 153) {
        return std::wstring(dinNames[static_cast<std::size_t>(filter - 150)]);
    }
    return L"???";
}

std::wstring FilterType::getName() const {
    return getFilterName(filter, vib);
}

bool FilterType::isWholeBodyWeighting() const {
    static constexpr std::array<std::int32_t, 20> codes = {11,  12, 14,  16, 116, 17, 117, 18, 118, 19,
                                                           119, 20, 120, 22, 122, 23, 123, 24, 124, 28};
    return inList(filter, codes);
}

bool FilterType::isHandArmWeighting() const {
    static constexpr std::array<std::int32_t, 4> codes = {13, 21, 121, 27};
    return inList(filter, codes);
}

int FilterType::vibQuantity() const {
    if (!vib) {
        return 0;
    }
    static constexpr std::array<std::int32_t, 10> velocity = {4, 5, 6, 7, 15, 25, 150, 151, 152, 153};
    static constexpr std::array<std::int32_t, 3> displacement = {8, 9, 10};
    if (inList(filter, velocity)) {
        return 1;
    }
    if (inList(filter, displacement)) {
        return 2;
    }
    return 0;
}

int filterFamily(std::optional<std::int32_t> code) {
    if (!code)
        return 0;
    switch (*code) {
        case 4:
        case 5:
        case 6:
        case 7:
        case 15:
        case 25:
        case 150:
        case 151:
        case 152:
        case 153:
            return 1;
        case 8:
        case 9:
        case 10:
            return 2;
        default:
            return 0;
    }
}

bool isVibrationWeighting(std::int32_t code) {
    static constexpr std::array codes{11, 12, 14,  16,  17,  18,  19,  20,  22,  23,
                                      24, 28, 116, 117, 118, 119, 120, 122, 123, 124};
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

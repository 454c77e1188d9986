#include "core/units/PrefixInfo.hpp"

#include <stdexcept>
#include <utility>

PrefixInfo::PrefixInfo() : PrefixInfo(noPrefix, 1.0, 1000.0, std::wstring()) {}

PrefixInfo::PrefixInfo(int type_, double scl_, double limit_, std::wstring str_)
    : type(type_), scl(scl_), limit(limit_), str(std::move(str_)) {}

const std::array<PrefixInfo, PrefixInfo::tableSize>& PrefixInfo::table() {
    static const std::array<PrefixInfo, tableSize> prefixes{{
        {0, 1e-12, 1e15, L"T"},
        {1, 1e-9, 1e12, L"G"},
        {2, 1e-6, 1e9, L"M"},
        {3, 1e-3, 1e6, L"k"},
        {4, 1.0, 1000.0, L""},
        {5, 1000.0, 1.0, L"m"},
        {6, 1e6, 1e-3, L"#mu"},
        {7, 1e9, 1e-6, L"n"},
        {8, 1e12, 1e-9, L"p"},
    }};
    return prefixes;
}

const PrefixInfo& PrefixInfo::fromType(int type) {
    if (type < 0 || type >= tableSize) {
        throw std::out_of_range("unit prefix index " + std::to_string(type) + " outside 0-8");
    }
    return table()[static_cast<std::size_t>(type)];
}

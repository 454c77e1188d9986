#include "core/types/SpectrumTextFormat.hpp"

#include <algorithm>
#include <cstdio>

std::wstring SpectrumTextFormat::formatFixed(double x, int decimals) const {
    decimals = std::clamp(decimals, 0, 15);
    // The C locale is never changed in this program, so "%f" writes "." and nothing else.
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::wstring text;
    for (int i = 0; i < n && i < static_cast<int>(sizeof buf) - 1; ++i)
        text.push_back(buf[i] == '.' ? decimalPoint : static_cast<wchar_t>(buf[i]));
    return text;
}

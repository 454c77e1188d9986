#include "core/base/NaturalCompare.hpp"

#include <cwctype>

namespace {

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
bool isSpace(wchar_t c) {
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

std::size_t digitRun(std::wstring_view s, std::size_t i) {
    std::size_t j = i;
    while (j < s.size() && isDigit(s[j]))
        ++j;
    return j - i;
}

}  // namespace

int naturalCompare(std::wstring_view a, std::wstring_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        while (i < a.size() && isSpace(a[i]))
            ++i;
        while (j < b.size() && isSpace(b[j]))
            ++j;
        if (i >= a.size() || j >= b.size())
            return (i < a.size()) - (j < b.size());
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t la = digitRun(a, i);
            const std::size_t lb = digitRun(b, j);
            if (a[i] == L'0' || b[j] == L'0') {
                // A leading zero: digit by digit from the left.
                for (std::size_t k = 0; k < la && k < lb; ++k) {
                    if (a[i + k] != b[j + k])
                        return a[i + k] < b[j + k] ? -1 : 1;
                }
                if (la != lb)
                    return la < lb ? -1 : 1;
            } else {
                if (la != lb)
                    return la < lb ? -1 : 1;
                for (std::size_t k = 0; k < la; ++k) {
                    if (a[i + k] != b[j + k])
                        return a[i + k] < b[j + k] ? -1 : 1;
                }
            }
            i += la;
            j += lb;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
}

#include "core/base/TextConv.hpp"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <exception>
#include <iomanip>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "core/base/FixedPoint.hpp"
#include "platform/TextCodec.hpp"

std::wstring TrimBlanksAndNuls(std::wstring_view text) {
    const auto blank = [](wchar_t c) { return c == L'\0' || std::iswspace(static_cast<wint_t>(c)); };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::wstring(first, last) : std::wstring();
}

std::wstring AnsiFieldToWide(std::string_view field) {
    return TrimBlanksAndNuls(AnsiToWide(field));
}

std::wstring AnsiToWide(std::string_view text) {
    try {
        return vm::platform::fromCodePage(text);
    } catch (const std::exception&) {
        return {};  // an unusable code page converts nothing, as the system call would
    }
}

std::string WideToAnsi(std::wstring_view text) {
    try {
        return vm::platform::toCodePage(text);
    } catch (const std::exception&) {
        return {};
    }
}

std::wstring Utf8ToWide(std::string_view text) {
    return vm::platform::fromUtf8(text);
}

std::string WideToUtf8(std::wstring_view text) {
    return vm::platform::toUtf8(text);
}

namespace {

const std::ctype<wchar_t>& classicCtype() {
    return std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
}

// Unicode's White_Space set, so that the result does not depend on the C library's locale tables.
bool isWideSpace(wchar_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Character codes compare unsigned, whatever the signedness of wchar_t.
std::uint32_t unit(std::wstring_view s, std::size_t i) {
    return i < s.size() ? std::uint32_t(s[i]) : 0u;
}

bool digitAt(std::wstring_view s, std::size_t i) {
    return i < s.size() && isDigit(s[i]);
}

// Runs starting with '0' read as fractions: the first differing digit decides, a shorter run is less.
int compareLeft(std::wstring_view a, std::size_t i, std::wstring_view b, std::size_t j) {
    for (;; ++i, ++j) {
        const bool da = digitAt(a, i), db = digitAt(b, j);
        if (!da && !db)
            return 0;
        if (!da)
            return -1;
        if (!db)
            return 1;
        if (a[i] < b[j])
            return -1;
        if (a[i] > b[j])
            return 1;
    }
}

// Whole numbers: the longer run is larger; at equal length the first differing digit decides.
int compareRight(std::wstring_view a, std::size_t i, std::wstring_view b, std::size_t j) {
    int bias = 0;
    for (;; ++i, ++j) {
        const bool da = digitAt(a, i), db = digitAt(b, j);
        if (!da && !db)
            return bias;
        if (!da)
            return -1;
        if (!db)
            return 1;
        if (bias == 0 && a[i] != b[j])
            bias = a[i] < b[j] ? -1 : 1;
    }
}

int hexValue(wchar_t lowered) {
    if (lowered >= L'0' && lowered <= L'9')
        return lowered - L'0';
    if (lowered >= L'a' && lowered <= L'f')
        return lowered - L'a' + 10;
    return -1;
}

constexpr wchar_t hexDigits[] = L"0123456789ABCDEF";
constexpr wchar_t wideEscape = L'X';
constexpr int wideEscapeDigits = 6;
constexpr std::uint32_t maxCodePoint = 0x10FFFF;

}  // namespace

std::wstring ToLower(std::wstring_view text) {
    std::wstring out(text);
    if (!out.empty())
        classicCtype().tolower(out.data(), out.data() + out.size());
    return out;
}

std::wstring ToUpper(std::wstring_view text) {
    std::wstring out(text);
    if (!out.empty())
        classicCtype().toupper(out.data(), out.data() + out.size());
    return out;
}

int CompareNatural(std::wstring_view a, std::wstring_view b) {
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && isWideSpace(a[i]))
            ++i;
        while (j < b.size() && isWideSpace(b[j]))
            ++j;
        if (digitAt(a, i) && digitAt(b, j)) {
            const int r = (a[i] == L'0' || b[j] == L'0') ? compareLeft(a, i, b, j) : compareRight(a, i, b, j);
            if (r != 0)
                return r;
        }
        if (i >= a.size() && j >= b.size())
            return 0;
        const std::uint32_t ca = unit(a, i), cb = unit(b, j);
        if (ca < cb)
            return -1;
        if (ca > cb)
            return 1;
        ++i;
        ++j;
    }
}

bool MatchWildcard(std::wstring_view text, std::wstring_view pattern) {
    std::size_t t = 0, p = 0;
    while (t < text.size() && !(p < pattern.size() && pattern[p] == L'*')) {
        if (p >= pattern.size() || (pattern[p] != text[t] && pattern[p] != L'?'))
            return false;
        ++t;
        ++p;
    }
    // Backtrack point: the pattern after the last '*' and where the text resumes when that fails.
    std::size_t mp = std::wstring_view::npos, cp = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            if (++p == pattern.size())
                return true;
            mp = p;
            cp = t + 1;
        } else if (p < pattern.size() && (pattern[p] == text[t] || pattern[p] == L'?')) {
            ++t;
            ++p;
        } else {
            p = mp;
            t = cp++;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

std::wstring TextToHex(std::wstring_view text, int lineLength, bool spaces) {
    std::wstring out;
    out.reserve(text.size() * 3);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::uint32_t u = std::uint32_t(text[k]) & 0xFF;
        out += hexDigits[u >> 4];
        out += hexDigits[u & 0xF];
        if (lineLength > 0 && k > 0 && k % std::size_t(lineLength) == 0)
            out += L'\n';
        else if (spaces)
            out += L' ';
    }
    return out;
}

std::wstring HexToText(std::wstring_view hex) {
    std::wstring out;
    const auto& ct = classicCtype();
    int pending = -1;    // first digit of a pair
    int escapeLeft = 0;  // digits still expected after the wide escape
    std::uint32_t wide = 0;
    for (wchar_t c : hex) {
        if (isWideSpace(c))
            continue;
        const wchar_t lc = ct.tolower(c);
        const int v = hexValue(lc);
        if (v < 0) {
            escapeLeft = 0;
            pending = -1;
            if (lc == ct.tolower(wideEscape)) {
                escapeLeft = wideEscapeDigits;
                wide = 0;
            }
            continue;
        }
        if (escapeLeft > 0) {
            wide = wide * 16 + std::uint32_t(v);
            if (--escapeLeft == 0)
                out += wchar_t(wide <= maxCodePoint ? wide : 0xFFFD);
        } else if (pending < 0) {
            pending = v;
        } else {
            out += wchar_t(pending * 16 + v);
            pending = -1;
        }
    }
    return out;
}

bool WriteHexText(std::wostream& out, std::wstring_view text) {
    std::wstring form = L"_";
    form.reserve(text.size() * 2 + 2);
    for (wchar_t c : text) {
        // wchar_t holds 32-bit code points here; the check takes it for a char type.
        const std::uint32_t u = std::uint32_t(c);  // NOLINT(bugprone-signed-char-misuse)
        if (u <= 0xFF) {
            form += TextToHex(std::wstring_view(&c, 1), 0, false);
            continue;
        }
        form += wideEscape;
        for (int shift = (wideEscapeDigits - 1) * 4; shift >= 0; shift -= 4)
            form += hexDigits[(u >> shift) & 0xF];
    }
    form += L'_';
    out << form;
    return !out.fail();
}

bool ReadHexText(std::wistream& in, std::wstring& text) {
    wchar_t c = 0;
    if (!(in >> c) || c != L'_')
        return false;
    std::wstring collected;
    for (;;) {
        if (!(in >> c))
            return false;
        if (c == L'_')
            break;
        collected += c;
    }
    text = HexToText(collected);
    return true;
}

std::wstring FormatByteSize(std::int64_t size) {
    std::wostringstream s;
    s.imbue(std::locale::classic());
    s << std::fixed << std::setprecision(2);
    constexpr std::int64_t KiB = 1024, MiB = KiB * 1024, GiB = MiB * 1024;
    if (size < KiB)
        s << size << L" B";
    else if (size < MiB)
        s << double(size) / double(KiB) << L" KiB";
    else if (size < GiB)
        s << double(size) / double(MiB) << L" MiB";
    else
        s << double(size) / double(GiB) << L" GiB";
    return s.str();
}

double PowerRatioToDb(double x) {
    return 10.0 * std::log10(x);
}

int CountSetBits(std::uint32_t v) {
    int n = 0;
    for (; v != 0; v &= v - 1)
        ++n;
    return n;
}

int LowestSetBit(std::uint32_t v) {
    if (v == 0)
        return -1;
    int n = 0;
    for (; (v & 1u) == 0; v >>= 1)
        ++n;
    return n;
}

std::size_t LevelsToDoubles(const std::vector<Db100>& levels, std::vector<double>& out) {
    out.resize(levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k)
        out[k] = levels[k].toDouble();
    return levels.size();
}

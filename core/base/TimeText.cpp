#include "core/base/TimeText.hpp"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/base/AppSettings.hpp"
#include "core/base/ResString.hpp"
#include "core/base/StringCodec.hpp"

using vm::platform::SYSTEMTIME;

namespace {

constexpr unsigned idInfinity = 3137;
constexpr unsigned idUnknown = 3304;
constexpr int idMs = 3026;
constexpr int idSeconds = 3027;
constexpr int idMinutes = 3028;
constexpr int idHours = 3029;
constexpr int idDays = 3721;

// ---- the user's locale for dates and times ----

struct LocaleHolder {
    locale_t loc = nullptr;
    explicit LocaleHolder(locale_t l) : loc(l) {}
    LocaleHolder(const LocaleHolder&) = delete;
    LocaleHolder& operator=(const LocaleHolder&) = delete;
    ~LocaleHolder() {
        if (loc)
            freelocale(loc);
    }
};

std::shared_ptr<LocaleHolder> openLocale(const std::string& name) {
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!loc)
        return nullptr;
    return std::make_shared<LocaleHolder>(loc);
}

std::mutex localeMutex;
std::shared_ptr<LocaleHolder>& installedLocale() {
    static std::shared_ptr<LocaleHolder> current;
    return current;
}

std::shared_ptr<LocaleHolder> userLocale() {
    std::lock_guard lock(localeMutex);
    auto& current = installedLocale();
    if (!current) {
        current = openLocale("");
        if (!current)  // the environment names a locale that is not installed
            current = openLocale("C");
    }
    return current;
}

std::shared_ptr<LocaleHolder> namedLocale(std::string_view name) {
    if (name.empty())
        return userLocale();
    return openLocale(std::string(name));
}

// Makes a locale the calling thread's for a moment; the process locale stays as it is.
class ThreadLocale {
public:
    explicit ThreadLocale(locale_t loc) : old_(uselocale(loc)) {}
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;
    ~ThreadLocale() { uselocale(old_); }

private:
    locale_t old_;
};

std::wstring widen(const std::string& s) {
    std::wstring out;
    std::mbstate_t state{};
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        wchar_t wc = 0;
        const std::size_t n = std::mbrtowc(&wc, p, static_cast<std::size_t>(end - p), &state);
        if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
            out.push_back(L'\uFFFD');
            state = {};
            ++p;
            continue;
        }
        out.push_back(wc);
        p += n == 0 ? 1 : n;
    }
    return out;
}

std::string langinfo(nl_item item, locale_t loc) {
    const char* s = nl_langinfo_l(item, loc);
    return s ? s : "";
}

// The locale's short-date pattern with every year written in full.
std::string shortDateFormat(locale_t loc) {
    const std::string raw = langinfo(D_FMT, loc);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        const char c = raw[++i];
        if (c == 'y')
            out += "%Y";
        else if (c == 'D')
            out += "%m/%d/%Y";
        else
            out += std::string("%") + c;
    }
    return out.empty() ? "%m/%d/%Y" : out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string forceTime24Impl(std::string_view raw) {
    if (raw.empty())
        raw = "%H:%M:%S";
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        char c = raw[++i];
        if ((c == 'E' || c == 'O' || c == '-') && i + 1 < raw.size())
            c = raw[++i];
        switch (c) {
            case 'r':
            case 'X':
            case 'T':
                out += "%H:%M:%S";
                break;
            case 'I':
                out += "%H";
                break;
            case 'l':
            case 'k':
                out += "%-H";
                break;
            case 'p':
            case 'P':
                while (!out.empty() && isBlank(out.back()))
                    out.pop_back();
                while (i + 1 < raw.size() && isBlank(raw[i + 1]))
                    ++i;
                break;
            default:
                out += '%';
                out += c;
        }
    }
    while (!out.empty() && isBlank(out.back()))
        out.pop_back();
    return out;
}

// The locale's time pattern in 24 hours, without a morning/afternoon marker.
std::string time24Format(locale_t loc) {
    return forceTime24Impl(langinfo(T_FMT, loc));
}

std::tm tmOf(const SYSTEMTIME& st) {
    std::tm tm{};
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_wday = st.wDayOfWeek;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    return tm;
}

std::wstring formatWith(locale_t loc, const std::string& pattern, const SYSTEMTIME& st) {
    const std::tm tm = tmOf(st);
    ThreadLocale scope(loc);
    char buf[128];  // the longest form the user may see
    const std::size_t n = std::strftime(buf, sizeof buf, pattern.c_str(), &tm);
    return widen(std::string(buf, n));
}

// POSIX conversions -> the d/M/y, H/h/m/s/tt notation.
std::wstring toCommonPattern(const std::string& raw, locale_t loc, int depth = 0) {
    std::wstring out;
    std::wstring literal;
    auto flushLiteral = [&] {
        if (literal.empty())
            return;
        bool letters = false;
        for (wchar_t c : literal)
            letters = letters || (c < 128 && std::iswalpha(static_cast<wint_t>(c)));
        out += letters ? L"'" + literal + L"'" : literal;
        literal.clear();
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%' || i + 1 >= raw.size()) {
            literal += static_cast<unsigned char>(raw[i]) < 128 ? static_cast<wchar_t>(raw[i]) : L'\0';
            if (literal.back() == L'\0') {  // a multibyte literal: widen the whole run at once
                literal.pop_back();
                std::size_t j = i;
                while (j < raw.size() && static_cast<unsigned char>(raw[j]) >= 128)
                    ++j;
                ThreadLocale scope(loc);
                literal += widen(raw.substr(i, j - i));
                i = j - 1;
            }
            continue;
        }
        char c = raw[++i];
        bool unpadded = false;
        if ((c == 'E' || c == 'O' || c == '-') && i + 1 < raw.size()) {
            unpadded = c == '-';
            c = raw[++i];
        }
        std::wstring piece;
        switch (c) {
            case 'd':
                piece = unpadded ? L"d" : L"dd";
                break;
            case 'e':
                piece = L"d";
                break;
            case 'm':
                piece = unpadded ? L"M" : L"MM";
                break;
            case 'Y':
                piece = L"yyyy";
                break;
            case 'y':
                piece = L"yy";
                break;
            case 'H':
                piece = unpadded ? L"H" : L"HH";
                break;
            case 'k':
                piece = L"H";
                break;
            case 'I':
                piece = unpadded ? L"h" : L"hh";
                break;
            case 'l':
                piece = L"h";
                break;
            case 'M':
                piece = L"mm";
                break;
            case 'S':
                piece = L"ss";
                break;
            case 'p':
            case 'P':
                piece = L"tt";
                break;
            case 'b':
            case 'h':
                piece = L"MMM";
                break;
            case 'B':
                piece = L"MMMM";
                break;
            case 'a':
                piece = L"ddd";
                break;
            case 'A':
                piece = L"dddd";
                break;
            case 'T':
                piece = L"HH:mm:ss";
                break;
            case 'R':
                piece = L"HH:mm";
                break;
            case 'D':
                piece = L"MM/dd/yy";
                break;
            case 'F':
                piece = L"yyyy-MM-dd";
                break;
            case 'r':
                if (depth == 0)
                    piece = toCommonPattern(langinfo(T_FMT_AMPM, loc), loc, 1);
                break;
            case 'x':
                if (depth == 0)
                    piece = toCommonPattern(langinfo(D_FMT, loc), loc, 1);
                break;
            case 'X':
                if (depth == 0)
                    piece = toCommonPattern(langinfo(T_FMT, loc), loc, 1);
                break;
            case '%':
                literal += L'%';
                continue;
            case 'n':
            case 't':
                literal += L' ';
                continue;
            default:
                break;
        }
        flushLiteral();
        out += piece;
    }
    flushLiteral();
    if (out.size() > 64)
        out.resize(64);
    return out;
}

// ---- numbers ----

std::wstring padded(std::int64_t v, int width) {
    std::wstring s = std::to_wstring(v);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), L'0');
    return s;
}

std::wstring fixed(double v, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::wstring(buf, r.ptr);
}

wchar_t userDecimalPoint() {
    return appSettings()->decimalPoint;
}

}  // namespace

namespace vm::platform {

bool setUserTimeLocale(std::string_view name) {
    auto loc = openLocale(std::string(name));
    if (!loc)
        return false;
    std::lock_guard lock(localeMutex);
    installedLocale() = std::move(loc);
    return true;
}

std::string forceTime24(std::string_view posixTimeFormat) {
    return forceTime24Impl(posixTimeFormat);
}

std::wstring formatUserShortDate(const SYSTEMTIME& st) {
    const auto loc = userLocale();
    return formatWith(loc->loc, shortDateFormat(loc->loc), st);
}

std::wstring formatUserTime24(const SYSTEMTIME& st) {
    const auto loc = userLocale();
    return formatWith(loc->loc, time24Format(loc->loc), st);
}

std::wstring userShortDatePattern() {
    const auto loc = userLocale();
    return toCommonPattern(shortDateFormat(loc->loc), loc->loc);
}

std::wstring userTimePattern() {
    const auto loc = userLocale();
    return toCommonPattern(langinfo(T_FMT, loc->loc), loc->loc);
}

bool parseDateTimeText(std::wstring_view text, std::string_view locale, SYSTEMTIME& st) {
    const auto loc = namedLocale(locale);
    if (!loc)
        return false;

    // Day, month and year order of the locale's short date.
    std::string order;
    for (const std::string fmt = shortDateFormat(loc->loc); char c : fmt) {
        const char k = c == 'd' || c == 'e'               ? 'd'
                       : c == 'm' || c == 'b' || c == 'B' ? 'm'
                       : c == 'Y'                         ? 'y'
                                                          : 0;
        if (k && order.find(k) == std::string::npos)
            order += k;
    }
    if (order.size() != 3)
        order = "mdy";

    struct Token {
        bool number;
        std::wstring text;
        wchar_t before;  // the separator that came before it (0 at the start)
    };
    std::vector<Token> tokens;
    wchar_t sep = 0;
    for (std::size_t i = 0; i < text.size();) {
        const wchar_t c = text[i];
        if (std::iswdigit(static_cast<wint_t>(c)) || std::iswalpha(static_cast<wint_t>(c))) {
            const bool digit = std::iswdigit(static_cast<wint_t>(c));
            std::size_t j = i;
            while (j < text.size() && (digit ? std::iswdigit(static_cast<wint_t>(text[j]))
                                             : std::iswalpha(static_cast<wint_t>(text[j]))))
                ++j;
            std::wstring t(text.substr(i, j - i));
            if (!digit)
                for (auto& ch : t)
                    ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
            tokens.push_back({digit, t, sep});
            sep = 0;
            i = j;
        } else {
            if (!std::iswspace(static_cast<wint_t>(c)) || sep == 0)
                sep = std::iswspace(static_cast<wint_t>(c)) ? L' ' : c;
            ++i;
        }
    }

    std::vector<const Token*> numbers;
    int meridiem = 0;  // 1 morning, 2 afternoon
    for (const Token& t : tokens) {
        if (t.number) {
            if (t.text.size() > 9)
                return false;
            numbers.push_back(&t);
        } else if (t.text == L"am" || t.text == L"a") {
            meridiem = 1;
        } else if (t.text == L"pm" || t.text == L"p") {
            meridiem = 2;
        } else if (t.text != L"t") {
            return false;
        }
    }
    if (numbers.empty())
        return false;
    auto value = [](const Token* t) { return std::wcstol(t->text.c_str(), nullptr, 10); };

    SYSTEMTIME out;
    std::size_t next = 0;
    const bool timeOnly = numbers.size() >= 2 && numbers[1]->before == L':';
    if (timeOnly) {
        out.wYear = 1899;
        out.wMonth = 12;
        out.wDay = 30;
    } else {
        if (numbers.size() < 3)
            return false;
        long y, m, d;
        if (numbers[0]->text.size() >= 3) {  // year first, as in 2024-03-15
            y = value(numbers[0]);
            m = value(numbers[1]);
            d = value(numbers[2]);
        } else {
            const std::size_t iy = order.find('y'), im = order.find('m'), id = order.find('d');
            if (iy > 2 || im > 2 || id > 2)
                return false;
            const long v[3] = {value(numbers[0]), value(numbers[1]), value(numbers[2])};
            y = v[iy];
            m = v[im];
            d = v[id];
            if (numbers[iy]->text.size() <= 2)
                y += y < 30 ? 2000 : 1900;
        }
        if (y < 0 || y > 9999 || m < 0 || m > 12 || d < 0 || d > 31)
            return false;
        out.wYear = static_cast<std::uint16_t>(y);
        out.wMonth = static_cast<std::uint16_t>(m);
        out.wDay = static_cast<std::uint16_t>(d);
        next = 3;
    }

    if (next < numbers.size()) {
        if (numbers.size() - next < 2 || numbers[next + 1]->before != L':')
            return false;
        long h = value(numbers[next]);
        const long mi = value(numbers[next + 1]);
        long s = 0;
        long ms = 0;
        std::size_t i = next + 2;
        if (i < numbers.size() && numbers[i]->before == L':')
            s = value(numbers[i++]);
        if (i < numbers.size() && (numbers[i]->before == L'.' || numbers[i]->before == L',')) {
            std::wstring frac = numbers[i++]->text;
            frac.resize(3, L'0');
            ms = std::wcstol(frac.c_str(), nullptr, 10);
        }
        if (i != numbers.size())
            return false;
        if (meridiem != 0) {
            if (h < 1 || h > 12)
                return false;
            h = h % 12 + (meridiem == 2 ? 12 : 0);
        }
        if (h > 23 || mi > 59 || s > 59)
            return false;
        out.wHour = static_cast<std::uint16_t>(h);
        out.wMinute = static_cast<std::uint16_t>(mi);
        out.wSecond = static_cast<std::uint16_t>(s);
        out.wMilliseconds = static_cast<std::uint16_t>(ms);
    } else if (meridiem != 0) {
        return false;
    }
    st = out;
    return true;
}

}  // namespace vm::platform

// ---- DateTime ----

bool DateTime::Parse(std::wstring_view text, std::string_view locale) {
    dt = 0.0;
    SYSTEMTIME st;
    valid =
        vm::platform::parseDateTimeText(text, locale, st) && vm::platform::systemTimeToVariantTime(st, dt);
    if (!valid)
        dt = 0.0;
    return valid;
}

std::wstring DateTime::GetShortDatePattern() {
    return vm::platform::userShortDatePattern();
}

std::wstring DateTime::GetTimePattern() {
    return vm::platform::userTimePattern();
}

std::wstring DateTime::Format(unsigned flags) const {
    if (!valid)
        return LoadResString((flags & InvalidAsUnknown) ? idUnknown : idInfinity);
    SYSTEMTIME st;
    if (!vm::platform::variantTimeToSystemTime(RoundForDisplay(true).dt, st))
        return L"???";
    st.wMilliseconds = static_cast<std::uint16_t>(GetMilliseconds());

    wchar_t buf[64];
    std::wstring out;
    if (!(flags & NoDate)) {
        if (flags & FileNameForm) {
            std::swprintf(buf, 64, L"%04d_%02d_%02d", st.wYear, st.wMonth, st.wDay);
            out = buf;
        } else if (flags & FixedForm) {
            std::swprintf(buf, 64, L"%02d/%02d/%04d", st.wDay, st.wMonth, st.wYear);
            out = buf;
        } else {
            out = vm::platform::formatUserShortDate(st);
        }
    }
    if (!(flags & NoTime)) {
        if (!(flags & NoDate))
            out += L' ';
        if (flags & WithMs) {
            out += FormatTimeMs(static_cast<int>(GetMilliseconds()), false, (flags & FixedForm) != 0);
        } else if (flags & FileNameForm) {
            std::swprintf(buf, 64, L"%02d_%02d_%02d", st.wHour, st.wMinute, st.wSecond);
            out += buf;
        } else if (flags & FixedForm) {
            std::swprintf(buf, 64, L"%d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
            out += buf;
        } else {
            out += vm::platform::formatUserTime24(st);
        }
    }
    return out;
}

std::wstring DateTime::FormatTimeMs(int ms, bool fileNameForm, bool point) const {
    // Back to the whole second, so that the text does not round up into the next one.
    const std::int64_t own = GetMilliseconds();
    const DateTime whole = own != 0 ? *this - DateTimeSpan(own) : *this;
    std::wstring out = whole.Format(fileNameForm ? NoDate | FileNameForm : NoDate);
    out += point ? L'.' : userDecimalPoint();
    out += ms >= 0 ? padded(ms, 3) : std::to_wstring(ms);
    return out;
}

// ---- DateTimeSpan ----

std::wstring DateTimeSpan::Format(int style, unsigned flags) const {
    transparent_string_codec codec;
    return FormatTo(style, flags, codec);
}

std::wstring DateTimeSpan::FormatTo(int style, unsigned flags, string_codec& codec) const {
    const bool negative = span < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(span) : static_cast<std::uint64_t>(span);
    const bool unitEveryPart = (flags & UnitEveryPart) != 0;
    const bool singleUnit = !((flags & NoUnit) && !unitEveryPart);
    const wchar_t msSeparator = (flags & PointBeforeMs) ? L'.' : userDecimalPoint();

    std::int64_t days = std::llabs(GetDays());
    std::int64_t hours = std::llabs(GetHours());
    const std::int64_t minutes = std::llabs(GetMinutes());
    const std::int64_t seconds = std::llabs(GetSeconds());
    const std::int64_t ms = std::llabs(GetMilliseconds());
    if ((flags & FoldDays) && days > 0) {
        hours += days * 24;
        days = 0;
    }
    // One whole day reads better as 24 hours on a clock; the days style keeps its day.
    if (style != D && days == 1 && hours == 0 && minutes == 0 && seconds == 0 && ms == 0) {
        days = 0;
        hours = 24;
    }

    if (style == TotalMs) {
        codec.append(std::to_wstring(span));
        codec.appendChar(L' ');
        if (!(flags & NoUnit))
            codec.appendText(idMs);
        return codec.text();
    }
    if (style == TotalS) {
        const double s = static_cast<double>(span) / 1000.0;
        const int decimals = s < 0.01 ? 3 : s < 0.1 ? 2 : s < 1.0 ? 1 : 0;
        codec.append(fixed(s, decimals));
        codec.appendChar(L' ');
        if (!(flags & NoUnit))
            codec.appendText(idSeconds);
        return codec.text();
    }

    constexpr std::uint64_t msPerDay = 86400000;
    if ((flags & ClipAt24h) && (style == HMSms || style == HMS || style == HM || style == H) &&
        magnitude >= msPerDay) {
        std::wstring clipped = span > static_cast<std::int64_t>(msPerDay) ? L">" : negative ? L"<" : L"";
        clipped += style == H ? L"24" : style == HM ? L"24:00" : L"24:00:00";
        if (style == HMSms) {
            clipped += msSeparator;
            clipped += L"000";
        }
        return clipped;
    }

    // The minus sign only when the smallest part shown is not all zero.
    const bool autoStyle = style == Auto;
    std::uint64_t signFrom = msPerDay;
    if ((style >= DHMSms && style <= Ms) || autoStyle)
        signFrom = 1;
    else if (style >= DHMS && style <= S)
        signFrom = 1000;
    else if (style >= DHM && style <= M)
        signFrom = 60000;
    else if (style == DH || style == H)
        signFrom = 3600000;
    const bool signWritten = negative && magnitude >= signFrom;
    const bool hadText = !codec.isEmpty();
    if (signWritten)
        codec.appendChar(L'-');

    if (style < 0 || style > Auto)
        return codec.text();

    // First and last part of each clock style: 0 days, 1 hours, 2 minutes, 3 seconds, 4 milliseconds.
    constexpr int firstPart[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 0, 1, 2, 0, 1, 0};
    constexpr int lastPart[] = {4, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 1, 1, 0};
    const int first = autoStyle ? 0 : firstPart[style];
    const int last = autoStyle ? 4 : lastPart[style];
    const bool daysOptional = style == DHMSms || style == DHMS || style == DHM || style == DH;

    bool before = false;  // an earlier part was written or is due
    bool daysWritten = false;
    const bool writeDays = autoStyle ? days > 0 : first == 0 && !(daysOptional && days == 0);
    if (writeDays) {
        codec.append(std::to_wstring(days));
        codec.appendChar(L' ');
        codec.appendText(idDays);
        daysWritten = true;
        before = true;
    }
    if (daysOptional)
        before = true;
    if (style == D)
        return codec.text();

    const std::int64_t values[] = {days, hours, minutes, seconds, ms};
    constexpr int units[] = {idDays, idHours, idMinutes, idSeconds, idMs};
    for (int part = 1; part <= 3; ++part) {
        if (part < first || part > last)
            continue;
        const std::int64_t v = values[part];
        if (!(before || part == first || (autoStyle && v != 0)))
            continue;
        bool smallerZero = true;
        for (int p = part + 1; p <= 4; ++p)
            smallerZero = smallerZero && values[p] == 0;
        const bool single = !before && (autoStyle ? smallerZero : part == last);
        if (single) {
            codec.append(std::to_wstring(v));
            if (!unitEveryPart)
                codec.appendChar(L' ');
            if (singleUnit)
                codec.appendText(units[part]);
            return codec.text();
        }
        if (before && !unitEveryPart) {
            if (part == 1) {
                if (daysWritten || (hadText && !signWritten))
                    codec.appendChar(L' ');
            } else {
                codec.appendChar(L':');
            }
        }
        codec.append(unitEveryPart ? std::to_wstring(v) : padded(v, 2));
        if (unitEveryPart)
            codec.appendText(units[part]);
        before = true;
    }

    if (last == 4 && (!autoStyle || ms != 0)) {
        if (before) {
            if (unitEveryPart) {
                codec.append(std::to_wstring(ms));
                codec.appendText(idMs);
            } else {
                codec.appendChar(msSeparator);
                codec.append(padded(ms, 3));
            }
        } else {
            codec.append(std::to_wstring(ms));
            if (!unitEveryPart)
                codec.appendChar(L' ');
            if (singleUnit)
                codec.appendText(idMs);
        }
        before = true;
    }

    if (autoStyle && !before) {
        codec.appendChar(L'0');
        if (!unitEveryPart)
            codec.appendChar(L' ');
        if (singleUnit)
            codec.appendText(idSeconds);
    }
    return codec.text();
}

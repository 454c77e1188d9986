#include "platform/TextCodec.hpp"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <vector>

namespace vm::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isScalarValue(std::uint32_t cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

std::uint32_t scalarOrReplacement(wchar_t c) {
    // wchar_t holds 32-bit code points here; the check takes it for a char type.
    const auto cp = static_cast<std::uint32_t>(c);  // NOLINT(bugprone-signed-char-misuse)
    return isScalarValue(cp) ? cp : kReplacement;
}

// --- code pages -------------------------------------------------------------------------------------

// Windows names code pages by number; iconv knows the same tables as "CP<number>".
std::string iconvName(std::string_view codePage) {
    const bool digits =
        !codePage.empty() && codePage.find_first_not_of("0123456789") == std::string_view::npos;
    return digits ? "CP" + std::string(codePage) : std::string(codePage);
}

[[noreturn]] void throwUnknownCodePage(std::string_view codePage) {
    throw std::system_error(EINVAL, std::generic_category(),
                            "unknown code page \"" + std::string(codePage) + "\"");
}

// iconv_t holds conversion state, so each thread keeps its own descriptors; opening one costs far more
// than a typical conversion, hence the cache.
class ConverterCache {
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache() {
        for (auto& e : entries_)
            iconv_close(e.cd);
    }

    iconv_t get(const std::string& to, const std::string& from) {
        for (auto& e : entries_) {
            if (e.to == to && e.from == from) {
                iconv(e.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
                return e.cd;
            }
        }
        iconv_t cd = iconv_open(to.c_str(), from.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr): iconv's failure value
            return cd;
        entries_.push_back({to, from, cd});
        return cd;
    }

private:
    struct Entry {
        std::string to;
        std::string from;
        iconv_t cd;
    };
    std::vector<Entry> entries_;
};

iconv_t converter(const std::string& to, const std::string& from, std::string_view shownName) {
    thread_local ConverterCache cache;
    iconv_t cd = cache.get(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr): iconv's failure value
        throwUnknownCodePage(shownName);
    return cd;
}

std::mutex defaultMutex;
std::string defaultName = "WINDOWS-1252";

std::string resolveCodePage(std::string_view codePage) {
    if (!codePage.empty())
        return std::string(codePage);
    std::lock_guard lock(defaultMutex);
    return defaultName;
}

constexpr const char* kWide = "WCHAR_T";

}  // namespace

// --- UTF-8 --------------------------------------------------------------------------------------------

std::string toUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const std::uint32_t cp = scalarOrReplacement(c);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::wstring fromUtf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            out += static_cast<wchar_t>(b0);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte; the narrowed ranges exclude overlong
        // forms, surrogates and values above U+10FFFF.
        std::size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            if (b0 == 0xE0)
                lo = 0xA0;
            if (b0 == 0xED)
                hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            if (b0 == 0xF0)
                lo = 0x90;
            if (b0 == 0xF4)
                hi = 0x8F;
        } else {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        std::uint32_t cp = b0 & (0xFF >> (len + 1));
        std::size_t j = i + 1;
        for (std::size_t k = 1; k < len && j < n; ++k, ++j) {
            const auto b = static_cast<unsigned char>(bytes[j]);
            if (b < (k == 1 ? lo : 0x80u) || b > (k == 1 ? hi : 0xBFu))
                break;
            cp = (cp << 6) | (b & 0x3F);
        }
        // A broken sequence yields one replacement for its valid prefix; the offending byte starts over.
        out += static_cast<wchar_t>(j - i == len ? cp : kReplacement);
        i = j;
    }
    return out;
}

// --- UTF-16LE -------------------------------------------------------------------------------------------

std::string toUtf16le(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&out](std::uint32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    };
    for (wchar_t c : text) {
        const std::uint32_t cp = scalarOrReplacement(c);
        if (cp < 0x10000) {
            put(cp);
        } else {
            put(0xD800 | ((cp - 0x10000) >> 10));
            put(0xDC00 | ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::wstring fromUtf16le(std::string_view bytes) {
    const std::size_t units = bytes.size() / 2;
    auto unit = [&bytes](std::size_t k) -> std::uint32_t {
        return static_cast<unsigned char>(bytes[2 * k]) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8);
    };
    std::wstring out;
    out.reserve(units + 1);
    for (std::size_t k = 0; k < units; ++k) {
        const std::uint32_t u = unit(k);
        if (u < 0xD800 || u > 0xDFFF) {
            out += static_cast<wchar_t>(u);
        } else if (u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            ++k;
        } else {
            out += static_cast<wchar_t>(kReplacement);
        }
    }
    if (bytes.size() % 2 != 0)
        out += static_cast<wchar_t>(kReplacement);
    return out;
}

// --- code pages -------------------------------------------------------------------------------------

std::wstring fromCodePage(std::string_view bytes, std::string_view codePage) {
    const std::string name = resolveCodePage(codePage);
    iconv_t cd = converter(kWide, iconvName(name), name);

    std::wstring out(bytes.size() + 16, L'\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t used = 0;  // wide characters written
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(out.data() + used);
        std::size_t outLeft = (out.size() - used) * sizeof(wchar_t);
        const std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft / sizeof(wchar_t);
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else if (errno == EILSEQ) {
            if (used == out.size())
                out.resize(out.size() * 2);
            out[used++] = static_cast<wchar_t>(kReplacement);
            ++in;
            --inLeft;
        } else {  // EINVAL: the input ends inside a multibyte character
            if (used == out.size())
                out.resize(out.size() + 1);
            out[used++] = static_cast<wchar_t>(kReplacement);
            break;
        }
    }
    out.resize(used);
    return out;
}

std::string toCodePage(std::wstring_view text, std::string_view codePage) {
    const std::string name = resolveCodePage(codePage);
    iconv_t cd = converter(iconvName(name), kWide, name);

    std::string out(text.size() + 16, '\0');
    std::size_t used = 0;
    // Converts [*in, *in + *inLeft) into out, growing it; returns false at a character the code page
    // cannot hold (left at *in).
    auto run = [&](char** in, std::size_t* inLeft) {
        for (;;) {
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t r = iconv(cd, in, inLeft, &outPtr, &outLeft);
            used = out.size() - outLeft;
            if (r != static_cast<std::size_t>(-1))
                return true;
            if (errno != E2BIG)
                return false;
            out.resize(out.size() * 2);
        }
    };

    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    while (!run(&in, &inLeft)) {
        // The '?' goes through iconv too, so that stateful code pages get their shift sequences.
        wchar_t question = L'?';
        char* q = reinterpret_cast<char*>(&question);
        std::size_t qLeft = sizeof question;
        run(&q, &qLeft);
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
    }
    // Return a stateful code page to its initial state at the end.
    for (;;) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t r = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1) || errno != E2BIG)
            break;
        out.resize(out.size() * 2);
    }
    out.resize(used);
    return out;
}

void setDefaultCodePage(std::string_view codePage) {
    const std::string name(codePage);
    if (name.empty())  // iconv would read "" as the locale's charset, which is no fixed setting
        throwUnknownCodePage(codePage);
    for (const bool toWide : {true, false}) {
        iconv_t cd =
            toWide ? iconv_open(kWide, iconvName(name).c_str()) : iconv_open(iconvName(name).c_str(), kWide);
        if (cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr): iconv's failure value
            throwUnknownCodePage(codePage);
        iconv_close(cd);
    }
    std::lock_guard lock(defaultMutex);
    defaultName = name;
}

std::string defaultCodePage() {
    std::lock_guard lock(defaultMutex);
    return defaultName;
}

}  // namespace vm::platform

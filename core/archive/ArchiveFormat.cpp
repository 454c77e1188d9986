#include "core/archive/ArchiveFormat.hpp"

#include <boost/archive/archive_exception.hpp>

namespace vm::archive {

std::size_t utf16Length(std::wstring_view text) {
    std::size_t n = 0;
    for (wchar_t c : text) {
        // wchar_t holds 32-bit code points here; the check takes it for a char type.
        const auto cp = static_cast<std::uint32_t>(c);  // NOLINT(bugprone-signed-char-misuse)
        if (cp > 0x10FFFF)
            throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error,
                                                    "character outside Unicode");
        n += cp > 0xFFFF ? 2 : 1;
    }
    return n;
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp > 0x10FFFF)
        throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error,
                                                "character outside Unicode");
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

std::wstring fromUtf16(std::u16string_view units) {
    std::wstring out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

}  // namespace vm::archive

#include "core/base/StringTableText.hpp"

#include <cstdint>
#include <limits>

namespace {

// Strict UTF-8: a table with broken bytes is a mistake to report, not to paper over.
bool decodeUtf8(std::string_view bytes, std::wstring& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        std::uint32_t cp = 0;
        std::size_t more = 0;
        std::uint32_t least = 0;
        if (b0 < 0x80) {
            out.push_back(static_cast<wchar_t>(b0));
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            more = 1;
            least = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            more = 2;
            least = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            more = 3;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + more >= bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += more + 1;
    }
    return true;
}

// Resolves the escapes of one decoded text; false on an unknown or unfinished escape.
bool unescape(const std::wstring& raw, std::wstring& out, std::string& problem) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const wchar_t c = raw[i];
        if (c == L'"') {
            problem = "unescaped '\"' (write \\\")";
            return false;
        }
        if (c != L'\\') {
            out.push_back(c);
            continue;
        }
        if (++i == raw.size()) {
            problem = "backslash at the end of the text";
            return false;
        }
        switch (raw[i]) {
            case L'n':
                out.push_back(L'\n');
                break;
            case L't':
                out.push_back(L'\t');
                break;
            case L'r':
                out.push_back(L'\r');
                break;
            case L'\\':
                out.push_back(L'\\');
                break;
            case L'"':
                out.push_back(L'"');
                break;
            default:
                problem = "unknown escape '\\";
                if (raw[i] < 0x80) {
                    problem.push_back(static_cast<char>(raw[i]));
                }
                problem += "'";
                return false;
        }
    }
    return true;
}

}  // namespace

std::vector<StringTableEntry> parseStringTable(std::string_view utf8, std::vector<std::string>& errors) {
    std::vector<StringTableEntry> entries;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") {
        utf8.remove_prefix(3);  // editors on other systems like to add a byte-order mark
    }
    int lineNo = 0;
    while (!utf8.empty()) {
        ++lineNo;
        const std::size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto fail = [&](const std::string& what) { errors.push_back(std::to_string(lineNo) + ": " + what); };

        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            fail("no tab between number and text");
            continue;
        }
        const std::string_view number = line.substr(0, tab);
        std::uint64_t id = 0;
        bool numberOk = !number.empty() && number.size() <= 10;
        for (char ch : number) {
            if (ch < '0' || ch > '9') {
                numberOk = false;
                break;
            }
            id = id * 10 + static_cast<unsigned>(ch - '0');
        }
        if (!numberOk || id > std::numeric_limits<unsigned>::max()) {
            fail("bad text number '" + std::string(number) + "'");
            continue;
        }
        std::wstring raw;
        if (!decodeUtf8(line.substr(tab + 1), raw)) {
            fail("text is not valid UTF-8");
            continue;
        }
        StringTableEntry entry;
        entry.id = static_cast<unsigned>(id);
        entry.line = lineNo;
        std::string problem;
        if (!unescape(raw, entry.text, problem)) {
            fail(problem);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

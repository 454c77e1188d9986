#include "core/base/Logger.hpp"

#include <cstdint>
#include <locale>

#include "core/base/DateTime.hpp"
#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"

namespace {

// Letters and digits beyond ASCII by Unicode, whatever locale the process runs in.
bool isAlphanumeric(wchar_t c) {
    static const std::ctype<wchar_t>* const facet = []() -> const std::ctype<wchar_t>* {
        try {
            static const std::locale utf8("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(utf8);
        } catch (...) {
            return nullptr;  // no such locale: everything beyond ASCII counts as a sign
        }
    }();
    return facet && facet->is(std::ctype_base::alnum, c);
}

}  // namespace

Logger::Logger() : mutex_(std::make_shared<std::recursive_mutex>()) {}

Logger::~Logger() = default;

std::vector<std::wstring> Logger::splitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring_view::npos)
            end = text.size();
        if (end > start)
            lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::wstring Logger::formatLine(std::wstring_view line, bool withTime, bool withNewline,
                                const LogSource* source, int sourceKind) {
    std::wstring out;
    if (withTime)
        out = DateTime::Now().Format(0) + L"\t";
    if (source) {
        const std::wstring label = source->logSourceText(sourceKind);
        if (!label.empty())
            out += label + L"\t";
    }
    out.reserve(out.size() + line.size() + 1);
    for (const wchar_t c : line)
        out += (static_cast<std::uint32_t>(c) > 127 && !isAlphanumeric(c)) ? L'.' : c;
    if (withNewline)
        out += L'\n';
    return out;
}

std::wstring Logger::hexDump(std::wstring_view text) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned>(text[i]) & 0xFFu;
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xFu];
        out += (i % 16 == 15) ? L'\n' : L' ';
    }
    return out;
}

bool Logger::Log(std::wstring_view text, bool withTime, bool withNewline, const LogSource* source,
                 int sourceKind) {
    try {
        std::lock_guard lock(*mutex_);
        const std::wstring dumped = textMode() ? std::wstring() : hexDump(text);
        if (!textMode())
            text = dumped;
        for (const std::wstring& line : splitLines(text)) {
            if (!Write(formatLine(line, withTime, withNewline, source, sourceKind)))
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool Logger::Log(std::string_view utf8Text, bool withTime, bool withNewline, const LogSource* source,
                 int sourceKind) {
    try {
        return Log(std::wstring_view(Utf8ToWide(utf8Text)), withTime, withNewline, source, sourceKind);
    } catch (...) {
        return false;
    }
}

bool Logger::Log(unsigned resourceId, bool withTime, bool withNewline, const LogSource* source,
                 int sourceKind) {
    try {
        std::wstring text = LoadResString(resourceId);
        if (text.size() > kMaxResourceText)
            text.resize(kMaxResourceText);
        return Log(std::wstring_view(text), withTime, withNewline, source, sourceKind);
    } catch (...) {
        return false;
    }
}

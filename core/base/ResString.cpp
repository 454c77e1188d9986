#include "core/base/ResString.hpp"

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/base/BuiltinStrings.hpp"
#include "core/base/DiagnosticLog.hpp"
#include "core/base/StringTableText.hpp"
#include "platform/TextCodec.hpp"

namespace {

std::mutex tableMutex;
std::shared_ptr<const ResourceTable> languageTable;  // null: the built-in English
std::set<unsigned> reportedMissing;                  // each missing number is logged once

std::wstring missingText(unsigned id) {
    bool first = false;
    {
        std::lock_guard lock(tableMutex);
        first = reportedMissing.insert(id).second;
    }
    if (first) {
        logDiagnostic(L"No text for string-table number " + std::to_wstring(id));
    }
    return L"#" + std::to_wstring(id);
}

}  // namespace

std::optional<std::wstring> FindResString(unsigned id) {
    std::shared_ptr<const ResourceTable> table;
    {
        std::lock_guard lock(tableMutex);
        table = languageTable;
    }
    if (table) {
        const auto it = table->find(id);
        if (it != table->end())
            return it->second;
        return std::nullopt;
    }
    const auto strings = builtinStrings();
    const auto it = std::lower_bound(strings.begin(), strings.end(), id,
                                     [](const BuiltinString& s, unsigned n) { return s.id < n; });
    if (it != strings.end() && it->id == id) {
        return std::wstring(it->text, it->length);
    }
    return std::nullopt;
}

std::wstring LoadResString(unsigned id) {
    if (auto text = FindResString(id))
        return std::move(*text);
    return missingText(id);
}

void setResourceTable(std::shared_ptr<const ResourceTable> table) {
    std::lock_guard lock(tableMutex);
    languageTable = std::move(table);
}

std::shared_ptr<const ResourceTable> parseResourceTable(std::string_view utf8) {
    std::vector<std::string> errors;
    auto entries = parseStringTable(utf8, errors);
    if (!errors.empty()) {
        throw std::runtime_error("string table line " + errors.front());
    }
    auto table = std::make_shared<ResourceTable>();
    for (auto& e : entries) {
        if (!table->emplace(e.id, std::move(e.text)).second) {
            throw std::runtime_error("string table line " + std::to_string(e.line) + ": text number " +
                                     std::to_string(e.id) + " given twice");
        }
    }
    return table;
}

std::wstring FormatPlaceholders(std::wstring_view format, const std::vector<std::wstring>& args) {
    std::wstring out;
    out.reserve(format.size());
    std::size_t start = 0;
    for (std::size_t p = format.find(L'%'); p != std::wstring_view::npos; p = format.find(L'%', start)) {
        out.append(format, start, p - start);
        start = p + 1;
        if (start < format.size()) {
            const long n = static_cast<long>(format[start]) - L'0';
            if (n >= 1 && static_cast<std::size_t>(n) <= args.size()) {
                out += args[static_cast<std::size_t>(n - 1)];
            }
            ++start;
        }
    }
    if (start < format.size()) {
        out.append(format, start);
    }
    return out;
}

std::wstring FormatArgs(std::wstring_view format, std::wstring_view a1) {
    return FormatPlaceholders(format, {std::wstring(a1)});
}

std::wstring FormatArgs(std::wstring_view format, std::wstring_view a1, std::wstring_view a2) {
    return FormatPlaceholders(format, {std::wstring(a1), std::wstring(a2)});
}

std::wstring FormatArgs(unsigned id, std::wstring_view a1) {
    return FormatPlaceholders(LoadResString(id), {std::wstring(a1)});
}

std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2) {
    return FormatPlaceholders(LoadResString(id), {std::wstring(a1), std::wstring(a2)});
}

std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2, std::wstring_view a3) {
    return FormatPlaceholders(LoadResString(id), {std::wstring(a1), std::wstring(a2), std::wstring(a3)});
}

std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2, std::wstring_view a3,
                        std::wstring_view a4) {
    return FormatPlaceholders(LoadResString(id),
                              {std::wstring(a1), std::wstring(a2), std::wstring(a3), std::wstring(a4)});
}

std::wstring FormatArgs(unsigned id, std::wstring_view a1, std::wstring_view a2, std::wstring_view a3,
                        std::wstring_view a4, std::wstring_view a5) {
    return FormatPlaceholders(LoadResString(id), {std::wstring(a1), std::wstring(a2), std::wstring(a3),
                                                  std::wstring(a4), std::wstring(a5)});
}

std::wstring FormatArgs(unsigned id, const std::vector<std::wstring>& args) {
    return FormatPlaceholders(LoadResString(id), args);
}

void LoadResStringList(unsigned id, std::vector<std::wstring>& list, wchar_t separator) {
    list.clear();
    const std::wstring text = LoadResString(id);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t sep = text.find(separator, pos);
        if (sep == std::wstring::npos) {
            list.push_back(text.substr(pos));
            break;
        }
        list.push_back(text.substr(pos, sep - pos));
        pos = sep + 1;
    }
}

std::wstring LoadResFilterString(unsigned id, wchar_t separator) {
    std::wstring text = LoadResString(id);
    std::replace(text.begin(), text.end(), separator, L'\0');
    text.push_back(L'\0');
    return text;
}

std::wstring GetSystemErrorText(std::uint32_t code) {
    // The category's message is thread-safe and answers "Unknown error N" for a number it lacks.
    std::wstring text = vm::platform::fromUtf8(std::system_category().message(static_cast<int>(code)));
    constexpr std::wstring_view blank = L" \t\n\v\f\r";
    const auto isBlank = [&](wchar_t c) { return c == L'\0' || blank.find(c) != std::wstring_view::npos; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::wstring(first, last) : std::wstring();
}

#include "core/base/PathText.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "core/base/AppSettings.hpp"
#include "core/base/DateTime.hpp"
#include "core/base/FileSelectionList.hpp"
#include "core/base/TextConv.hpp"

namespace fs = std::filesystem;

namespace {

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::size_t lastSeparator(std::wstring_view path) {
    return path.find_last_of(L"\\/");
}

}  // namespace

fs::path PathFromText(std::wstring_view text) {
    return fs::path(WideToUtf8(text));
}

std::wstring PathToText(const fs::path& path) {
    return Utf8ToWide(path.native());
}

std::wstring FolderOf(std::wstring_view path) {
    if (path.empty())
        return {};
    std::size_t cut = lastSeparator(path);
    if (cut == 0 && path[0] == L'/')
        return L"/";  // the root has no shorter name here
    if (cut == std::wstring_view::npos)
        cut = path.find(L':');
    if (cut == std::wstring_view::npos)
        return {};
    return std::wstring(path.substr(0, cut));
}

std::wstring FileNameOf(std::wstring_view path) {
    if (path.empty())
        return {};
    std::ptrdiff_t end = std::ptrdiff_t(path.size()) - 1;
    while (end >= 0 && (path[std::size_t(end)] == L'"' || std::iswspace(path[std::size_t(end)])))
        --end;
    if (end < 0)
        end = 0;
    const std::size_t sep = lastSeparator(path);
    const std::size_t begin = sep == std::wstring_view::npos ? 0 : sep + 1;
    if (begin >= path.size() || end < std::ptrdiff_t(begin))
        return {};
    return std::wstring(path.substr(begin, std::size_t(end) - begin + 1));
}

std::wstring FileTitleOf(std::wstring_view path) {
    std::wstring name = FileNameOf(path);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    return name;
}

std::wstring ExtensionOf(std::wstring_view path) {
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring_view::npos || dot + 1 >= path.size())
        return {};
    std::wstring ext(path.substr(dot + 1));
    if (ext.back() == L'"')
        ext.pop_back();
    return ext;
}

void ChangeExtension(std::wstring& path, std::wstring_view extension) {
    if (path.empty())
        return;
    const bool quoted = path.back() == L'"';
    std::wstring out = path.substr(0, path.rfind(L'.'));
    if (quoted && out.size() == path.size())
        out.pop_back();  // no dot: the quote is ours to re-add
    out += L'.';
    out += extension;
    if (quoted)
        out += L'"';
    path = std::move(out);
}

void RemoveTrailingBackslash(std::wstring& path) {
    if (!path.empty() && isSeparator(path.back()) && path != L"/")
        path.pop_back();
}

std::wstring ReplaceInvalidFileNameChars(std::wstring_view text, wchar_t replacement) {
    std::wstring out(text);
    for (wchar_t& c : out)
        if (c == L'<' || c == L'>' || c == L':' || c == L'"' || c == L'|')
            c = replacement;
    return out;
}

std::wstring RelativeTail(std::wstring_view base, std::wstring_view path) {
    const std::size_t n = std::min(base.size(), path.size());
    std::size_t common = 0;
    while (common < n && base[common] == path[common])
        ++common;
    return std::wstring(path.substr(common));
}

bool ListFiles(std::wstring_view pattern, FilesList& list) {
    list.clear();
    const std::size_t sep = lastSeparator(pattern);
    std::wstring folder = sep == std::wstring_view::npos ? std::wstring() : FolderOf(pattern);
    std::wstring wildcard = ToLower(sep == std::wstring_view::npos ? pattern : pattern.substr(sep + 1));
    if (wildcard.empty())
        return false;
    if (wildcard == L"*.*")
        wildcard = L"*";  // as on the instruments' file systems: also names without a dot

    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : PathFromText(folder), ec);
    if (ec)
        return false;
    bool found = false;
    std::vector<std::wstring> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::wstring name = PathToText(it->path().filename());
        if (!MatchWildcard(ToLower(name), wildcard))
            continue;
        found = true;
        std::error_code typeError;
        if (!it->is_directory(typeError))
            names.push_back(name);
    }
    if (ec || !found)
        return false;
    std::sort(names.begin(), names.end());
    list.folder = std::move(folder);
    list.fileNames = std::move(names);
    return true;
}

void SetFileWriteTime(std::wstring_view path, const DateTime& time) {
    const fs::path target = PathFromText(path);
    const auto invalid = [&] {
        throw fs::filesystem_error("cannot set the modification time: invalid time", target,
                                   std::make_error_code(std::errc::invalid_argument));
    };
    if (!time.IsValid())
        invalid();
    const vm::platform::SYSTEMTIME st = time.GetSystemTime();
    std::tm fields{};
    fields.tm_year = st.wYear - 1900;
    fields.tm_mon = st.wMonth - 1;
    fields.tm_mday = st.wDay;
    fields.tm_hour = st.wHour;
    fields.tm_min = st.wMinute;
    fields.tm_sec = st.wSecond;
    fields.tm_isdst = -1;  // let the system decide whether daylight saving applies
    fields.tm_wday = -1;   // mktime fills it in on success; -1 alone is a valid result
    const std::time_t value = std::mktime(&fields);
    if (value == std::time_t(-1) && fields.tm_wday == -1)
        invalid();
    std::int64_t t = value;
    CorrectDaylightSaving(t);
    const auto sys = std::chrono::sys_seconds(std::chrono::seconds(t));
    fs::last_write_time(target, std::chrono::file_clock::from_sys(sys));
}

void CorrectDaylightSaving(std::int64_t& t) {
    if (!appSettings()->correctDaylightSaving)
        return;
    const std::time_t then = std::time_t(t), now = std::time(nullptr);
    std::tm atThen{}, atNow{};
    if (!localtime_r(&then, &atThen) || !localtime_r(&now, &atNow))
        return;
    const bool dstThen = atThen.tm_isdst > 0, dstNow = atNow.tm_isdst > 0;
    if (dstThen && !dstNow)
        t += 3600;
    else if (dstNow && !dstThen)
        t -= 3600;
}

// ---- The desktop's file-type associations (freedesktop shared MIME info and mimeapps.list) ----

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v == '/' ? std::string(v) : fallback;  // relative values are ignored, as the desktop does
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? std::string(home) : std::string();
}

std::vector<fs::path> splitDirs(const std::string& list) {
    std::vector<fs::path> dirs;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string item = list.substr(start, end - start);
        if (!item.empty() && item[0] == '/')
            dirs.emplace_back(item);
        start = end + 1;
    }
    return dirs;
}

// Data folders, the user's first.
std::vector<fs::path> dataDirs() {
    std::vector<fs::path> dirs;
    const std::string home = homeFolder();
    const std::string user = envOr("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share");
    if (!user.empty())
        dirs.emplace_back(user);
    for (auto& d : splitDirs(envOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share")))
        dirs.push_back(d);
    return dirs;
}

std::vector<fs::path> configDirs() {
    std::vector<fs::path> dirs;
    const std::string home = homeFolder();
    const std::string user = envOr("XDG_CONFIG_HOME", home.empty() ? std::string() : home + "/.config");
    if (!user.empty())
        dirs.emplace_back(user);
    for (auto& d : splitDirs(envOr("XDG_CONFIG_DIRS", "/etc/xdg")))
        dirs.push_back(d);
    return dirs;
}

std::string trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// The MIME type whose glob matches the file name with the highest weight.
std::optional<std::string> mimeTypeOf(const std::wstring& fileName) {
    std::optional<std::string> best;
    int bestWeight = -1;
    const std::wstring lowerName = ToLower(fileName);
    for (const auto& dir : dataDirs()) {
        std::ifstream in(dir / "mime" / "globs2");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            // weight:type:glob[:flags]
            const std::size_t a = line.find(':'), b = a == std::string::npos ? a : line.find(':', a + 1);
            if (b == std::string::npos)
                continue;
            const std::size_t c = line.find(':', b + 1);
            const int weight = std::atoi(line.substr(0, a).c_str());
            const std::string type = line.substr(a + 1, b - a - 1);
            const std::string glob =
                line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
            const bool caseSensitive = c != std::string::npos && line.find("cs", c) != std::string::npos;
            const bool match = caseSensitive ? MatchWildcard(fileName, Utf8ToWide(glob))
                                             : MatchWildcard(lowerName, ToLower(Utf8ToWide(glob)));
            if (match && weight > bestWeight) {
                bestWeight = weight;
                best = type;
            }
        }
    }
    return best;
}

// The desktop entry file of an id such as "org.example.App.desktop".
std::optional<fs::path> findDesktopEntry(const std::string& id) {
    if (id.empty() || id.find('/') != std::string::npos)
        return std::nullopt;
    for (const auto& dir : dataDirs()) {
        std::error_code ec;
        const fs::path p = dir / "applications" / id;
        if (fs::is_regular_file(p, ec))
            return p;
        // "vendor-app.desktop" may live as vendor/app.desktop.
        std::string sub = id;
        std::replace(sub.begin(), sub.end(), '-', '/');
        if (fs::is_regular_file(dir / "applications" / sub, ec))
            return dir / "applications" / sub;
    }
    return std::nullopt;
}

// Desktop ids listed for `type` in the given section of an ini-style file.
std::vector<std::string> listedApps(const fs::path& file, const std::string& section,
                                    const std::string& type) {
    std::vector<std::string> ids;
    std::ifstream in(file);
    std::string line, current;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[') {
            current = line;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current != section || eq == std::string::npos || trim(line.substr(0, eq)) != type)
            continue;
        const std::string value = line.substr(eq + 1);
        std::size_t start = 0;
        while (start < value.size()) {
            const std::size_t end = std::min(value.find(';', start), value.size());
            const std::string id = trim(value.substr(start, end - start));
            if (!id.empty())
                ids.push_back(id);
            start = end + 1;
        }
    }
    return ids;
}

std::optional<fs::path> defaultApp(const std::string& type) {
    std::vector<fs::path> lists;
    for (const auto& d : configDirs())
        lists.push_back(d / "mimeapps.list");
    for (const auto& d : dataDirs())
        lists.push_back(d / "applications" / "mimeapps.list");
    for (const char* section : {"[Default Applications]", "[Added Associations]"})
        for (const auto& list : lists)
            for (const auto& id : listedApps(list, section, type))
                if (auto entry = findDesktopEntry(id))
                    return entry;
    for (const auto& d : dataDirs())
        for (const auto& id : listedApps(d / "applications" / "mimeinfo.cache", "[MIME Cache]", type))
            if (auto entry = findDesktopEntry(id))
                return entry;
    return std::nullopt;
}

// The program word of a desktop entry's Exec line.
std::optional<std::string> execProgram(const fs::path& entry) {
    std::ifstream in(entry);
    std::string line, section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (!line.empty() && line.front() == '[')
            section = line;
        if (section != "[Desktop Entry]" || line.rfind("Exec", 0) != 0)
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || trim(line.substr(4, eq - 4)) != "")
            continue;
        std::string value = trim(line.substr(eq + 1)), word;
        if (!value.empty() && value[0] == '"') {
            const std::size_t close = value.find('"', 1);
            word = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        } else {
            word = value.substr(0, value.find_first_of(" \t"));
        }
        if (word.empty())
            return std::nullopt;
        return word;
    }
    return std::nullopt;
}

std::string resolveOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return program;
    for (const auto& dir : splitDirs(envOr("PATH", ""))) {
        const fs::path candidate = dir / program;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return program;
}

}  // namespace

bool GetAssociatedExecutable(std::wstring_view file, std::wstring& executable) {
    const std::wstring name = FileNameOf(file);
    if (name.empty() || PathFromText(name).extension().empty())
        return false;
    const auto type = mimeTypeOf(name);
    if (!type)
        return false;
    const auto entry = defaultApp(*type);
    if (!entry)
        return false;
    const auto program = execProgram(*entry);
    if (!program)
        return false;
    executable = Utf8ToWide(resolveOnPath(*program));
    return true;
}

std::wstring GetPreviewHandlerClsid(std::wstring_view) {
    return {};
}

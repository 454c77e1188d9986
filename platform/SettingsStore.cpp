#include "platform/SettingsStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/AtomicFile.hpp"
#include "platform/TextCodec.hpp"

namespace vm::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view header = "veltramond-settings 1";
// A settings file larger than this is not a settings file.
constexpr std::uintmax_t maxFileSize = 256u << 20;

std::wstring parentPath(const std::wstring& path) {
    const auto at = path.rfind(L'\\');
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at);
}

void appendQuoted(std::string& out, const std::wstring& text) {
    out.push_back('"');
    for (const wchar_t c : text) {
        switch (c) {
            case L'\\':
                out += "\\\\";
                break;
            case L'"':
                out += "\\\"";
                break;
            case L'\n':
                out += "\\n";
                break;
            case L'\r':
                out += "\\r";
                break;
            case L'\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
                    // Control characters, and what UTF-8 cannot carry, as the code they have.
                    char buffer[16];
                    std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += toUtf8(std::wstring_view(&c, 1));
                }
        }
    }
    out.push_back('"');
}

// Reads a quoted text at `pos` of the line; false when it is malformed.
bool readQuoted(const std::wstring& line, std::size_t& pos, std::wstring& out) {
    out.clear();
    if (pos >= line.size() || line[pos] != L'"')
        return false;
    for (++pos; pos < line.size(); ++pos) {
        wchar_t c = line[pos];
        if (c == L'"') {
            ++pos;
            return true;
        }
        if (c != L'\\') {
            out.push_back(c);
            continue;
        }
        if (++pos >= line.size())
            return false;
        switch (line[pos]) {
            case L'\\':
                out.push_back(L'\\');
                break;
            case L'"':
                out.push_back(L'"');
                break;
            case L'n':
                out.push_back(L'\n');
                break;
            case L'r':
                out.push_back(L'\r');
                break;
            case L't':
                out.push_back(L'\t');
                break;
            case L'u': {
                if (++pos >= line.size() || line[pos] != L'{')
                    return false;
                const auto close = line.find(L'}', pos);
                if (close == std::wstring::npos || close == pos + 1 || close - pos > 9)
                    return false;
                std::uint32_t code = 0;
                for (std::size_t i = pos + 1; i < close; ++i) {
                    const wchar_t h = line[i];
                    const int digit = h >= L'0' && h <= L'9'   ? h - L'0'
                                      : h >= L'a' && h <= L'f' ? h - L'a' + 10
                                      : h >= L'A' && h <= L'F' ? h - L'A' + 10
                                                               : -1;
                    if (digit < 0)
                        return false;
                    code = code * 16 + static_cast<std::uint32_t>(digit);
                }
                out.push_back(static_cast<wchar_t>(code));
                pos = close;
                break;
            }
            default:
                return false;
        }
    }
    return false;
}

template <class T>
bool readNumber(const std::wstring& text, T& value) {
    std::string narrow;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        narrow.push_back(static_cast<char>(c));
    }
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return !narrow.empty() && ec == std::errc() && end == narrow.data() + narrow.size();
}

bool readFile(const fs::path& path, std::string& bytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > maxFileSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return false;
    bytes = std::move(content).str();
    return true;
}

// Creates the file empty and private when it does not exist, so the atomic write that follows keeps
// its permissions. An empty file reads as an empty store.
void createPrivate(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

std::string timeTag() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

std::wstring foldSettingsName(const std::wstring& name) {
    std::wstring folded = name;
    for (wchar_t& c : folded) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return folded;
}

void SettingsStore::Section::reindex() {
    index.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
        index.emplace(foldSettingsName(values[i].name), i);
}

SettingsStore::SettingsStore(bool readOnly) : readOnly_(readOnly) {}

std::shared_ptr<SettingsStore> SettingsStore::openFile(const fs::path& file, bool readOnly) {
    auto store = std::make_shared<SettingsStore>(readOnly);
    store->file_ = file;
    std::error_code ec;
    if (!fs::exists(file, ec))
        return store;
    std::string bytes;
    if (readFile(file, bytes) && store->fromText(bytes)) {
        store->loadStatus_ = store->sections_.empty() ? LoadStatus::empty : LoadStatus::loaded;
        return store;
    }
    store->sections_.clear();
    store->loadStatus_ = LoadStatus::damaged;
    if (readOnly)
        return store;
    const fs::path aside = fs::path(file.string() + ".damaged-" + timeTag());
    fs::rename(file, aside, ec);
    if (!ec)
        store->movedAside_ = aside;
    const fs::path backup = fs::path(file.string() + ".bak");
    if (readFile(backup, bytes) && store->fromText(bytes)) {
        store->loadStatus_ = LoadStatus::fromBackup;
        store->changed_ = true;  // the next commit writes the file again
    } else {
        store->sections_.clear();
    }
    return store;
}

SettingsStore::Section* SettingsStore::find(const std::wstring& path) {
    const auto it = sections_.find(foldSettingsName(path));
    return it == sections_.end() ? nullptr : &it->second;
}

const SettingsStore::Section* SettingsStore::find(const std::wstring& path) const {
    const auto it = sections_.find(foldSettingsName(path));
    return it == sections_.end() ? nullptr : &it->second;
}

SettingsStore::Section& SettingsStore::create(const std::wstring& path) {
    if (Section* existing = find(path))
        return *existing;
    const std::wstring parent = parentPath(path);
    if (!parent.empty())
        create(parent);
    Section& section = sections_[foldSettingsName(path)];
    section.path = path;
    changed_ = true;
    return section;
}

bool SettingsStore::hasSection(const std::wstring& path) const {
    std::lock_guard lock(mutex_);
    return find(path) != nullptr;
}

bool SettingsStore::createSection(const std::wstring& path) {
    std::lock_guard lock(mutex_);
    if (find(path))
        return true;
    if (readOnly_)
        return false;
    create(path);
    return true;
}

bool SettingsStore::removeSection(const std::wstring& path) {
    std::lock_guard lock(mutex_);
    if (readOnly_)
        return false;
    const std::wstring folded = foldSettingsName(path);
    const auto it = sections_.find(folded);
    if (it == sections_.end())
        return false;
    const std::wstring below = folded + L'\\';
    auto end = std::next(it);
    while (end != sections_.end() && end->first.compare(0, below.size(), below) == 0)
        ++end;
    sections_.erase(it, end);
    changed_ = true;
    return true;
}

std::vector<std::wstring> SettingsStore::subsections(const std::wstring& path) const {
    std::lock_guard lock(mutex_);
    std::vector<std::wstring> names;
    const std::wstring below = foldSettingsName(path) + L'\\';
    for (auto it = sections_.lower_bound(below); it != sections_.end(); ++it) {
        if (it->first.compare(0, below.size(), below) != 0)
            break;
        if (it->first.find(L'\\', below.size()) == std::wstring::npos)
            names.push_back(it->second.path.substr(below.size()));
    }
    return names;
}

std::optional<SettingsStore::Value> SettingsStore::value(const std::wstring& path,
                                                         const std::wstring& name) const {
    std::lock_guard lock(mutex_);
    const Section* section = find(path);
    if (!section)
        return std::nullopt;
    const auto it = section->index.find(foldSettingsName(name));
    if (it == section->index.end())
        return std::nullopt;
    return section->values[it->second].value;
}

bool SettingsStore::setValue(const std::wstring& path, const std::wstring& name, Value value) {
    std::lock_guard lock(mutex_);
    if (readOnly_)
        return false;
    Section& section = create(path);
    const std::wstring folded = foldSettingsName(name);
    const auto it = section.index.find(folded);
    if (it != section.index.end()) {
        if (section.values[it->second].value != value) {
            section.values[it->second].value = std::move(value);
            changed_ = true;
        }
        return true;
    }
    section.index.emplace(folded, section.values.size());
    section.values.push_back({name, std::move(value)});
    changed_ = true;
    return true;
}

bool SettingsStore::removeValue(const std::wstring& path, const std::wstring& name) {
    std::lock_guard lock(mutex_);
    if (readOnly_)
        return false;
    Section* section = find(path);
    if (!section)
        return false;
    const auto it = section->index.find(foldSettingsName(name));
    if (it == section->index.end())
        return false;
    section->values.erase(section->values.begin() + static_cast<std::ptrdiff_t>(it->second));
    section->reindex();
    changed_ = true;
    return true;
}

std::vector<std::pair<std::wstring, SettingsStore::Value>> SettingsStore::values(
    const std::wstring& path) const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::wstring, Value>> out;
    if (const Section* section = find(path)) {
        for (const Entry& e : section->values)
            out.emplace_back(e.name, e.value);
    }
    return out;
}

std::size_t SettingsStore::valueCount(const std::wstring& path) const {
    std::lock_guard lock(mutex_);
    const Section* section = find(path);
    return section ? section->values.size() : 0;
}

bool SettingsStore::changed() const {
    std::lock_guard lock(mutex_);
    return changed_;
}

std::string SettingsStore::toText() const {
    std::lock_guard lock(mutex_);
    return toTextLocked();
}

std::string SettingsStore::toTextLocked() const {
    std::string out(header);
    out.push_back('\n');
    for (const auto& [folded, section] : sections_) {
        out.push_back('[');
        appendQuoted(out, section.path);
        out += "]\n";
        for (const Entry& e : section.values) {
            appendQuoted(out, e.name);
            if (const auto* dword = std::get_if<std::uint32_t>(&e.value)) {
                out += "=dword:" + std::to_string(*dword);
            } else if (const auto* qword = std::get_if<std::uint64_t>(&e.value)) {
                out += "=qword:" + std::to_string(*qword);
            } else {
                out += "=text:";
                appendQuoted(out, std::get<std::wstring>(e.value));
            }
            out.push_back('\n');
        }
    }
    return out;
}

bool SettingsStore::fromText(std::string_view text) {
    std::map<std::wstring, Section> sections;
    if (!text.empty()) {
        // Bytes that are not UTF-8 would come back as replacement characters: a damaged file.
        const std::wstring wide = fromUtf8(text);
        if (toUtf8(wide) != text)
            return false;
        std::size_t start = 0;
        bool first = true;
        Section* current = nullptr;
        while (start < wide.size()) {
            auto end = wide.find(L'\n', start);
            if (end == std::wstring::npos)
                end = wide.size();
            const std::wstring line = wide.substr(start, end - start);
            start = end + 1;
            if (first) {
                if (toUtf8(line) != header)
                    return false;
                first = false;
                continue;
            }
            if (line.empty())
                continue;
            std::size_t pos = 0;
            std::wstring name;
            if (line[0] == L'[') {
                pos = 1;
                if (!readQuoted(line, pos, name) || name.empty() || pos + 1 != line.size() ||
                    line[pos] != L']')
                    return false;
                const std::wstring folded = foldSettingsName(name);
                if (sections.count(folded) != 0)
                    return false;
                current = &sections[folded];
                current->path = name;
                continue;
            }
            if (!current || !readQuoted(line, pos, name) || line.compare(pos, 1, L"=") != 0)
                return false;
            ++pos;
            Value value;
            if (line.compare(pos, 6, L"dword:") == 0) {
                std::uint32_t v = 0;
                if (!readNumber(line.substr(pos + 6), v))
                    return false;
                value = v;
            } else if (line.compare(pos, 6, L"qword:") == 0) {
                std::uint64_t v = 0;
                if (!readNumber(line.substr(pos + 6), v))
                    return false;
                value = v;
            } else if (line.compare(pos, 5, L"text:") == 0) {
                pos += 5;
                std::wstring v;
                if (!readQuoted(line, pos, v) || pos != line.size())
                    return false;
                value = std::move(v);
            } else {
                return false;
            }
            const std::wstring folded = foldSettingsName(name);
            if (current->index.count(folded) != 0)
                return false;
            current->index.emplace(folded, current->values.size());
            current->values.push_back({std::move(name), std::move(value)});
        }
        if (first)
            return false;
    }
    std::lock_guard lock(mutex_);
    sections_ = std::move(sections);
    changed_ = false;
    return true;
}

bool SettingsStore::commit(std::string* error) {
    std::lock_guard lock(mutex_);
    if (!changed_ || file_.empty())
        return true;
    const auto fail = [&](const std::string& what) {
        if (error)
            *error = what;
        return false;
    };
    if (readOnly_)
        return fail("the settings file " + file_.string() + " is read-only");
    try {
        const fs::path folder = file_.parent_path();
        if (!folder.empty() && !fs::exists(folder)) {
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        }
        // The file before this commit becomes the backup.
        std::string previous;
        if (fs::exists(file_) && readFile(file_, previous) && !previous.empty()) {
            const fs::path backup = fs::path(file_.string() + ".bak");
            createPrivate(backup);
            writeFileAtomic(backup, previous);
        }
        createPrivate(file_);
        writeFileAtomic(file_, toTextLocked());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    changed_ = false;
    return true;
}

}  // namespace vm::platform

#include "tools/trelsim/SimMemory.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <set>

namespace fs = std::filesystem;

namespace {

void put16(SimMemory::Entry& e, int at, std::uint16_t v) {
    e[at] = static_cast<std::uint8_t>(v);
    e[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The file's modification time in the packed local date and time of the file system.
std::pair<std::uint16_t, std::uint16_t> packedTime(const fs::path& path) {
    std::error_code ec;
    const auto ft = fs::last_write_time(path, ec);
    std::time_t t = std::time(nullptr);
    if (!ec)
        t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(ft));
    std::tm local{};
    localtime_r(&t, &local);
    const int year = std::max(local.tm_year + 1900, 1980);
    const auto date =
        static_cast<std::uint16_t>((year - 1980) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday);
    const auto time = static_cast<std::uint16_t>(local.tm_hour * 2048 + local.tm_min * 32 + local.tm_sec / 2);
    return {date, time};
}

bool validShortChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("$%'-_@~`!(){}^#&", c) != nullptr;
}

// The 8.3 name of a host name, and whether the host name needs a long name besides.
std::string shortNameOf(const std::string& name, bool folder, std::set<std::string>& used, bool& needsLong) {
    const auto dot = folder ? std::string::npos : name.rfind('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    needsLong = base.empty() || base.size() > 8 || ext.size() > 3 ||
                !std::all_of(base.begin(), base.end(), validShortChar) ||
                !std::all_of(ext.begin(), ext.end(), validShortChar);
    auto clean = [](const std::string& s, std::size_t n) {
        std::string out;
        for (char c : s) {
            const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (validShortChar(u))
                out.push_back(u);
            if (out.size() == n)
                break;
        }
        return out.empty() ? std::string("X") : out;
    };
    std::string shortBase = needsLong ? clean(base, 6) : base;
    const std::string shortExt = needsLong ? (ext.empty() ? "" : clean(ext, 3)) : ext;
    std::string result = shortBase + (shortExt.empty() ? "" : "." + shortExt);
    for (int n = 1; needsLong; ++n) {
        result = shortBase + "~" + std::to_string(n) + (shortExt.empty() ? "" : "." + shortExt);
        if (used.insert(result).second)
            break;
    }
    used.insert(result);
    return result;
}

std::uint8_t checksum(const SimMemory::Entry& shortEntry) {
    std::uint8_t sum = 0;
    for (int i = 0; i < 11; ++i)
        sum = static_cast<std::uint8_t>(((sum & 1) ? 0x80 : 0) + (sum >> 1) +
                                        shortEntry[static_cast<std::size_t>(i)]);
    return sum;
}

// The long-name fragments of a name, last fragment first as the file system keeps them.
std::vector<SimMemory::Entry> longFragments(const std::u16string& name, std::uint8_t sum) {
    std::vector<SimMemory::Entry> fragments;
    const std::size_t count = (name.size() + 12) / 13;
    for (std::size_t f = 0; f < count; ++f) {
        SimMemory::Entry e{};
        e[0] = static_cast<std::uint8_t>((f + 1) | (f + 1 == count ? 0x40 : 0));
        e[11] = 0x0F;
        e[13] = sum;
        const int at[] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
        for (std::size_t i = 0; i < 13; ++i) {
            const std::size_t k = f * 13 + i;
            const std::uint16_t c = k < name.size() ? name[k] : (k == name.size() ? 0 : 0xFFFF);
            put16(e, at[i], c);
        }
        fragments.push_back(e);
    }
    std::reverse(fragments.begin(), fragments.end());
    return fragments;
}

std::u16string utf16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        int n = 1;
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            cp = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) |
                 (utf8[i + 3] & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            cp = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            cp = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
            n = 2;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace

SimMemory::SimMemory(fs::path root) : root_(std::move(root)) {
    clusters_[root_] = 0;
    paths_[0] = root_;
}

std::uint32_t SimMemory::clusterOf(const fs::path& path) {
    auto found = clusters_.find(path);
    if (found != clusters_.end())
        return found->second;
    const std::uint32_t c = next_++;
    clusters_[path] = c;
    paths_[c] = path;
    return c;
}

std::optional<fs::path> SimMemory::pathAt(std::uint32_t cluster) const {
    auto found = paths_.find(cluster);
    if (found == paths_.end())
        return std::nullopt;
    return found->second;
}

SimMemory::Entry SimMemory::shortEntry(const std::string& name83, std::uint8_t attributes,
                                       std::uint32_t cluster, std::uint32_t size, std::uint16_t date,
                                       std::uint16_t time) {
    Entry e{};
    std::fill(e.begin(), e.begin() + 11, ' ');
    const auto dot = name83 == "." || name83 == ".." ? std::string::npos : name83.find('.');
    const std::string base = name83.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name83.substr(dot + 1);
    std::memcpy(e.data(), base.data(), std::min<std::size_t>(base.size(), 8));
    std::memcpy(e.data() + 8, ext.data(), std::min<std::size_t>(ext.size(), 3));
    e[11] = attributes;
    put16(e, 14, time);
    put16(e, 16, date);
    put16(e, 20, static_cast<std::uint16_t>(cluster >> 16));
    put16(e, 22, time);
    put16(e, 24, date);
    put16(e, 26, static_cast<std::uint16_t>(cluster));
    for (int i = 0; i < 4; ++i)
        e[28 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    return e;
}

std::vector<SimMemory::Entry> SimMemory::withLongName(const std::string& name, const Entry& shortOne) {
    std::vector<Entry> entries = longFragments(utf16(name), checksum(shortOne));
    entries.push_back(shortOne);
    return entries;
}

std::optional<std::vector<std::uint8_t>> SimMemory::listing(std::uint32_t cluster) {
    const auto folder = pathAt(cluster);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec))
        return std::nullopt;
    std::vector<Entry> entries;
    const auto [date, time] = packedTime(*folder);
    const std::uint32_t parent = *folder == root_ ? 0 : clusterOf(folder->parent_path());
    entries.push_back(shortEntry(".", 0x10, cluster, 0, date, time));
    entries.push_back(shortEntry("..", 0x10, parent, 0, date, time));
    std::map<std::string, fs::directory_entry> present;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec))
        present.emplace(it->path().filename().string(), *it);
    auto& slots = slots_[cluster];
    for (const auto& [name, child] : present) {
        if (std::find(slots.begin(), slots.end(), name) == slots.end())
            slots.push_back(name);
    }
    std::set<std::string> used;
    for (const std::string& name : slots) {
        auto found = present.find(name);
        if (found == present.end()) {
            // Gone from the host: a deleted entry in its place.
            Entry gone = shortEntry("DELETED", 0x20, 0, 0, date, time);
            gone[0] = 0xE5;
            entries.push_back(gone);
            continue;
        }
        const fs::directory_entry& child = found->second;
        const bool isFolder = child.is_directory(ec);
        bool needsLong = false;
        const std::string name83 = shortNameOf(name, isFolder, used, needsLong);
        const auto [d, t] = packedTime(child.path());
        const std::uint32_t size = isFolder ? 0 : static_cast<std::uint32_t>(child.file_size(ec));
        const Entry shortOne =
            shortEntry(name83, isFolder ? 0x10 : 0x20, clusterOf(child.path()), size, d, t);
        if (needsLong) {
            for (const Entry& fragment : longFragments(utf16(name), checksum(shortOne)))
                entries.push_back(fragment);
        }
        entries.push_back(shortOne);
    }
    if (auto extra = extraEntries.find(cluster); extra != extraEntries.end())
        entries.insert(entries.end(), extra->second.begin(), extra->second.end());
    entries.push_back(Entry{});  // the end marker
    std::vector<std::uint8_t> bytes;
    for (const Entry& e : entries)
        bytes.insert(bytes.end(), e.begin(), e.end());
    return bytes;
}

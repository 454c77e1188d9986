#pragma once
// The store that stands in for the registry: sections addressed by key paths
// ("Software\\Morvane\\Veltramond\\Settings"), each holding typed values (32-bit, 64-bit, text) in the
// order they were first written. Section paths and value names compare ignoring the case of ASCII
// letters and keep the spelling they were created with; a "\\" inside a value name is part of the name.
//
// A store is either in memory only or backed by one file, loaded once when opened. `commit` writes the
// file atomically when something changed, keeping the file it replaces as "<file>.bak". A file that
// cannot be read is moved aside ("<file>.damaged-<time>"), the backup is tried, and otherwise the store
// starts empty; `loadStatus` tells which happened so the caller can tell the user.
//
// The file is UTF-8 text: a header line, then "[path]" lines opening sections and
// "name" = dword:N | qword:N | text:"..." lines, names, paths and texts quoted with C escapes.
//
// All operations may be called from any thread; each is atomic on its own.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace vm::platform {

class SettingsStore {
public:
    using Value = std::variant<std::uint32_t, std::uint64_t, std::wstring>;

    enum class LoadStatus {
        empty,       // no file yet, or an empty one
        loaded,      // the file was read
        fromBackup,  // the file was damaged and moved aside; the backup was read
        damaged,     // the file was damaged (moved aside when writable) and no backup could be read
    };

    // An empty store in memory.
    explicit SettingsStore(bool readOnly = false);

    // A store over `file`. A read-only store never moves, writes or creates anything.
    static std::shared_ptr<SettingsStore> openFile(const std::filesystem::path& file, bool readOnly);

    bool readOnly() const { return readOnly_; }
    const std::filesystem::path& file() const { return file_; }
    LoadStatus loadStatus() const { return loadStatus_; }
    // Where a damaged file was moved to; empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    bool hasSection(const std::wstring& path) const;
    // Creates the section and the sections above it; false for a read-only store.
    bool createSection(const std::wstring& path);
    // Removes the section with everything below it; false when it does not exist or the store is
    // read-only.
    bool removeSection(const std::wstring& path);
    // The names of the sections directly below `path`, in their own spelling.
    std::vector<std::wstring> subsections(const std::wstring& path) const;

    std::optional<Value> value(const std::wstring& path, const std::wstring& name) const;
    // Creates the section when needed; false for a read-only store.
    bool setValue(const std::wstring& path, const std::wstring& name, Value value);
    bool removeValue(const std::wstring& path, const std::wstring& name);
    // The values of a section in their order, names in their own spelling.
    std::vector<std::pair<std::wstring, Value>> values(const std::wstring& path) const;
    std::size_t valueCount(const std::wstring& path) const;

    bool changed() const;
    // Writes the file when something changed since it was read or last written. False with
    // `error` set when that fails (the file on disk is then the one before); true when there was
    // nothing to write. A store in memory only has nothing to write; a read-only one refuses.
    bool commit(std::string* error = nullptr);

    // The file form of the whole store, and its reading (false for a damaged text).
    std::string toText() const;
    bool fromText(std::string_view text);

private:
    struct Entry {
        std::wstring name;
        Value value;
    };
    struct Section {
        std::wstring path;
        std::vector<Entry> values;
        std::unordered_map<std::wstring, std::size_t> index;  // folded name -> position
        void reindex();
    };

    Section* find(const std::wstring& path);
    const Section* find(const std::wstring& path) const;
    Section& create(const std::wstring& path);
    std::string toTextLocked() const;

    mutable std::mutex mutex_;
    bool readOnly_;
    bool changed_ = false;
    std::filesystem::path file_;
    LoadStatus loadStatus_ = LoadStatus::empty;
    std::filesystem::path movedAside_;
    // Folded path -> section; ordered so that the file lists a section before the ones below it.
    std::map<std::wstring, Section> sections_;
};

// Case folding of section paths and value names: the ASCII letters, as the names are ASCII.
std::wstring foldSettingsName(const std::wstring& name);

}  // namespace vm::platform

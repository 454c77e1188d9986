#pragma once
// The parsed files of one session. Each entry owns one SingleFile with where it starts in its stream
// and how long it is there; the entry's identifier is what a session's current-file number names.
// A session of one file holds one entry. This is the document's own list until it is carried over to
// the multi-file measurement (parsers/MultiFile.hpp), which also sorts the files into groups.

#include <cstdint>
#include <memory>
#include <vector>

#include "parsers/SingleFile.hpp"

class SessionFiles {
public:
    struct Entry {
        std::int32_t id = 0;
        std::int64_t start = 0;
        std::int64_t length = 0;
        std::unique_ptr<SingleFile> file;
    };

    // Registers the file (its entry) and merges it into the session; returns the entry.
    Entry& addFile(std::unique_ptr<SingleFile> file, std::int64_t start, std::int64_t length);
    void clear() { entries_.clear(); }

    bool empty() const noexcept { return entries_.empty(); }
    std::size_t size() const noexcept { return entries_.size(); }
    // More than one entry.
    bool isMultiFile() const noexcept { return entries_.size() > 1; }
    SingleFile* firstFile() const { return entries_.empty() ? nullptr : entries_.front().file.get(); }
    // The entry with the identifier; null when there is none.
    Entry* findCurrentFile(std::int32_t id);
    const std::vector<Entry>& entries() const noexcept { return entries_; }

private:
    std::vector<Entry> entries_;
    std::int32_t nextId_ = 0;
};

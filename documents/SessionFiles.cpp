#include "documents/SessionFiles.hpp"

#include <stdexcept>

SessionFiles::Entry& SessionFiles::addFile(std::unique_ptr<SingleFile> file, std::int64_t start,
                                     std::int64_t length) {
    if (!file)
        throw std::invalid_argument("no file to add");
    entries_.push_back(Entry{nextId_++, start, length, std::move(file)});
    return entries_.back();
}

SessionFiles::Entry* SessionFiles::findCurrentFile(std::int32_t id) {
    for (Entry& e : entries_)
        if (e.id == id)
            return &e;
    return nullptr;
}

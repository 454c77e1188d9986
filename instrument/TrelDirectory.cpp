#include "instrument/TrelDirectory.hpp"

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <ctime>

#include "core/base/NaturalCompare.hpp"
#include "platform/TextCodec.hpp"

namespace {

enum Counter { cLogger, cResults, cSetups, cAudio, cWave, cOther, cFolders, cCsv };

// The mask bit for the walks: other files match only kind 0x10006.
bool walkMatches(std::int32_t kind, std::int32_t mask) {
    const std::int32_t bit = kindMask(kind);
    if (bit == maskOther && kind != kindOther)
        return false;
    return (bit & mask) != 0;
}

}  // namespace

std::int32_t kindMask(std::int32_t kind) {
    switch (kind) {
        case 0:
        case kindMeasurement:
            return maskResults;
        case kindSetup:
            return maskSetups;
        case kindLogger:
            return maskLogger;
        case kindWave:
            return maskWave;
        case kindTra:
            return maskAudio;
        case kindFolder:
            return maskFolders;
        case kindCsv:
            return maskCsv;
        default:
            return maskOther;
    }
}

void TrelDirectory::reset() {
    unit_ = UnitInfo{};
    unit_.unitNumber = -1;
    storage_ = StorageDescriptor(0);
    unitState_ = 0;
    incomplete_ = false;
    address_ = DeviceAddr();
    entries_.clear();
    counters_.fill(0);
    readPosition = 0;
    lastAddedName_.clear();
    transferMask = -1;
    setupFolderRead = false;
    freeMemory = -1;
}

std::int32_t& TrelDirectory::counterOf(std::int32_t kind) {
    switch (kind) {
        case kindLogger:
            return counters_[cLogger];
        case 0:
        case kindMeasurement:
            return counters_[cResults];
        case kindSetup:
            return counters_[cSetups];
        case kindTra:
            return counters_[cAudio];
        case kindWave:
            return counters_[cWave];
        case kindFolder:
            return counters_[cFolders];
        case kindCsv:
            return counters_[cCsv];
        default:
            return counters_[cOther];
    }
}

void TrelDirectory::addEntry(const DirEntry& argument, std::int32_t index) {
    DirEntry entry;
    entry.assignReaderPart(argument);
    entry.isNew = true;
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
        entries_.insert(entries_.begin() + index, std::move(entry));
    } else {
        auto same = std::find_if(entries_.begin(), entries_.end(), [&](const DirEntry& e) {
            return e.name == argument.name && e.folder == argument.folder;
        });
        if (same != entries_.end()) {
            // Read again: the reader part is refreshed, the selection and tags stay.
            if (same->kind != argument.kind) {
                --counterOf(same->kind);
                ++counterOf(argument.kind);
            }
            same->assignReaderPart(argument);
            same->subDirectory.reset();
            same->done = false;
            return;
        }
        lastAddedName_ = argument.name;
        entries_.push_back(std::move(entry));
    }
    ++counterOf(argument.kind);
}

void TrelDirectory::replaceEntry(const DirEntry& entry, std::size_t index) {
    if (index >= entries_.size())
        return;
    DirEntry& target = entries_[index];
    --counterOf(target.kind);
    target.assignReaderPart(entry);
    target.subDirectory.reset();
    ++counterOf(target.kind);
}

void TrelDirectory::removeEntry(std::size_t index) {
    if (index >= entries_.size())
        return;
    --counterOf(entries_[index].kind);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TrelDirectory::reclassifyResultsAsSetups() {
    for (auto& e : entries_) {
        if (e.kind == 0 || e.kind == kindMeasurement) {
            e.kind = kindSetup;
            --counters_[cResults];
            ++counters_[cSetups];
        }
    }
}

std::int32_t TrelDirectory::countByMask(std::int32_t mask) const {
    if (mask == -1)
        return static_cast<std::int32_t>(entries_.size());
    static const std::int32_t bits[] = {maskLogger, maskResults, maskSetups,  maskAudio,
                                        maskWave,   maskOther,   maskFolders, maskCsv};
    std::int32_t n = 0;
    for (int i = 0; i < 8; ++i) {
        if (mask & bits[i])
            n += counters_[static_cast<std::size_t>(i)];
    }
    return n;
}

std::int32_t TrelDirectory::firstIndexByMask(std::int32_t mask) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (walkMatches(entries_[i].kind, mask))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

DirEntry* TrelDirectory::nextByMask(std::int32_t& cursor, std::int32_t mask) {
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= entries_.size())
        return nullptr;
    DirEntry* entry = &entries_[static_cast<std::size_t>(cursor)];
    std::int32_t next = -1;
    for (std::size_t i = static_cast<std::size_t>(cursor) + 1; i < entries_.size(); ++i) {
        if (walkMatches(entries_[i].kind, mask)) {
            next = static_cast<std::int32_t>(i);
            break;
        }
    }
    cursor = next;
    return entry;
}

std::int32_t TrelDirectory::countSelected(std::int32_t mask) const {
    std::int32_t n = 0;
    for (const auto& e : entries_) {
        if (e.kind == kindFolder && mask == -33)
            n += e.subDirectory ? e.subDirectory->countSelected(-33) : 0;
        else if ((kindMask(e.kind) & mask) && e.selected)
            ++n;
    }
    return n;
}

void TrelDirectory::selectByMask(std::int32_t mask) {
    for (auto& e : entries_)
        e.selected = walkMatches(e.kind, mask);
}

void TrelDirectory::saveSelection() {
    for (auto& e : entries_)
        e.savedSelected = e.selected;
}

namespace {

bool takesPartAsNew(const DirEntry& e, std::int32_t mask, bool includeAtWaves) {
    if (!e.isNew)
        return false;
    switch (e.kind) {
        case kindLogger:
        case 0:
        case kindMeasurement:
        case kindSetup:
        case kindTra:
        case kindCsv:
            return (kindMask(e.kind) & mask) != 0;
        case kindWave:
        case 0x10001:
            return (mask & maskWave) && !e.name.empty() && (includeAtWaves || e.name[0] != L'@');
        case kindFolder:
            return (mask & maskFolders) != 0;
        default:
            return false;
    }
}

}  // namespace

std::int32_t TrelDirectory::countNewFiles(std::int32_t mask, bool includeAtWaves) const {
    return static_cast<std::int32_t>(std::count_if(entries_.begin(), entries_.end(), [&](const DirEntry& e) {
        return takesPartAsNew(e, mask, includeAtWaves);
    }));
}

void TrelDirectory::selectNewFiles(std::int32_t mask, bool includeAtWaves) {
    for (auto& e : entries_)
        e.selected = takesPartAsNew(e, mask, includeAtWaves);
}

DirEntry* TrelDirectory::findStoredEntry(const std::wstring& localPath, std::int32_t mask) {
    for (std::int32_t cursor = firstIndexByMask(mask); DirEntry* e = nextByMask(cursor, mask);) {
        if (!e->localPath.empty() && e->localPath == localPath)
            return e;
    }
    return nullptr;
}

void TrelDirectory::sortEntries(std::int32_t mode, bool ascending) {
    // Settings first when the setup editor supports the unit; the editor is not built yet, so the
    // text-setup family (the M26) stands for it.
    const SortSpec sorting{mode, ascending, unit_.isM26()};
    std::stable_sort(entries_.begin(), entries_.end(), [&](const DirEntry& a, const DirEntry& b) {
        return compareEntriesFoldersFirst(sorting, a, b);
    });
}

void computeShortNameChecksum(DirEntry& entry) {
    if (entry.nameChecksum != 0)
        return;
    const std::string name = vm::platform::toCodePage(entry.name);
    std::string base = name;
    std::string extension;
    if (const auto dot = name.rfind('.'); dot != std::string::npos) {
        base = name.substr(0, dot);
        extension = name.substr(dot + 1);
        if (extension.empty() || extension.size() > 3)
            return;
    }
    if (base.empty() || base.size() > 8)
        return;
    char field[11];
    std::fill(field, field + 11, ' ');
    std::copy(base.begin(), base.end(), field);
    std::copy(extension.begin(), extension.end(), field + 8);
    std::uint8_t sum = 0;
    for (char c : field)
        sum = static_cast<std::uint8_t>(((sum & 1) ? 0x80 : 0) + (sum >> 1) + static_cast<std::uint8_t>(c));
    entry.nameChecksum = sum;
}

void applyLongName(const std::list<LongNamePiece>& pieces, DirEntry& entry) {
    if (pieces.empty())
        return;
    computeShortNameChecksum(entry);
    std::wstring joined;
    auto it = pieces.begin();
    for (; it != pieces.end() && it->checksum == entry.nameChecksum; ++it)
        joined += it->text;
    if (it == pieces.end() && !joined.empty())
        entry.name = joined;
}

void insertLongNamePiece(std::list<LongNamePiece>& pieces, const LongNamePiece& piece) {
    if (pieces.empty()) {
        pieces.push_back(piece);
        return;
    }
    auto larger = std::find_if(pieces.begin(), pieces.end(),
                               [&](const LongNamePiece& p) { return p.ordinal > piece.ordinal; });
    if (larger != pieces.end())
        pieces.insert(larger, piece);
    else if (pieces.back().ordinal < piece.ordinal)
        pieces.push_back(piece);
}

namespace {

int byCreated(const DirEntry& a, const DirEntry& b) {
    if (a.created < b.created)
        return -1;
    if (b.created < a.created)
        return 1;
    return 0;
}

int timeOfDay(const DateTime& t) {
    return t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond();
}

template <class T>
int order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

bool compareEntries(const SortSpec& sorting, const DirEntry& a, const DirEntry& b) {
    int d = 0;
    switch (sorting.mode) {
        case 1:
            d = order(a.size, b.size);
            break;
        case 2:
            d = byCreated(a, b);
            break;
        case 3:
            d = order(timeOfDay(a.created), timeOfDay(b.created));
            if (d == 0)
                d = byCreated(a, b);
            break;
        case 4:
            d = order(a.fileType, b.fileType);
            break;
        case 5:
            for (const wchar_t* first : {L"RAMfile", L"Settings"}) {
                if (first[0] == L'S' && !sorting.settingsFirst)
                    break;
                if (a.name == first)
                    return sorting.ascending;
                if (b.name == first)
                    return !sorting.ascending;
            }
            d = order(a.fileType, b.fileType);
            if (d == 0)
                d = byCreated(a, b);
            break;
        default:
            break;
    }
    if (d == 0)
        d = naturalCompare(a.name, b.name);
    return sorting.ascending ? d < 0 : d > 0;
}

bool compareEntriesFoldersFirst(const SortSpec& sorting, const DirEntry& a, const DirEntry& b) {
    const bool fa = a.kind == kindFolder;
    const bool fb = b.kind == kindFolder;
    if (fa != fb)
        return fa ? sorting.ascending : !sorting.ascending;
    return compareEntries(sorting, a, b);
}

namespace {

bool selectionValue(const TrelDirectory* previous, std::size_t index, const DirEntry& entry) {
    if (!previous || index >= previous->entries().size())
        return true;
    const DirEntry& p = previous->entries()[index];
    return p.name != entry.name || !p.selected || p.done;
}

}  // namespace

void selectResultsInRange(TrelDirectory& dir, const DirEntry& period, const TrelDirectory* previous) {
    if (!period.created.IsValid() || !period.modified.IsValid())
        return;
    for (std::int32_t cursor = dir.firstIndexByMask(maskResults); cursor >= 0;) {
        const std::size_t index = static_cast<std::size_t>(cursor);
        DirEntry* e = dir.nextByMask(cursor, maskResults);
        if (e->created >= period.created && e->created <= period.modified)
            e->selected = selectionValue(previous, index, *e);
    }
}

void selectWavesInRange(TrelDirectory& dir, const DirEntry& period, const TrelDirectory* previous,
                        bool includeAtWaves) {
    if (!period.created.IsValid() || !period.modified.IsValid())
        return;
    for (std::int32_t cursor = dir.firstIndexByMask(maskWave); cursor >= 0;) {
        const std::size_t index = static_cast<std::size_t>(cursor);
        DirEntry* e = dir.nextByMask(cursor, maskWave);
        if (!includeAtWaves && !e->name.empty() && e->name[0] == L'@')
            continue;
        const bool overlaps = (e->created >= period.created && e->created < period.modified) ||
                              (e->modified > period.created && e->modified <= period.modified);
        if (overlaps)
            e->selected = selectionValue(previous, index, *e);
    }
}

bool setFileTimeFromEntry(const std::wstring& path, const DirEntry& entry) {
    try {
        const std::string file = vm::platform::toUtf8(path);
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0)
            return false;
        const std::int64_t seconds = entry.created.GetTime64();
        if (seconds < 0)
            return false;
        struct utimbuf times {};
        times.actime = info.st_atime;
        times.modtime = static_cast<time_t>(seconds);
        return ::utime(file.c_str(), &times) == 0;
    } catch (...) {
        return false;
    }
}

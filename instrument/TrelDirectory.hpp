#pragma once
// What the program knows of one storage of one instrument: its files and folders as last read, counted
// by kind, with the unit, the storage and the folder trees they were read from. A value type: copies
// copy every entry (folder entries with a deep copy of their directories).

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/types/DeviceAddr.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/DirEntry.hpp"
#include "instrument/StorageInfo.hpp"

// Bits that select kinds; -1 selects every kind.
enum KindMask : std::int32_t {
    maskLogger = 0x01,
    maskResults = 0x02,
    maskSetups = 0x04,
    maskWave = 0x08,
    maskAudio = 0x10,
    maskFolders = 0x20,
    maskCsv = 0x40,
    maskOther = 0x80,
    maskAll = -1,
};

// The mask bit of a kind (every kind not listed counts as other).
std::int32_t kindMask(std::int32_t kind);

// A pending piece of a long file name.
struct LongNamePiece {
    std::wstring text;
    std::uint8_t checksum = 0;
    std::uint32_t ordinal = 0;
};

struct SortSpec {
    std::int32_t mode = 0;
    bool ascending = true;
    bool settingsFirst = false;
};

class TrelDirectory {
public:
    TrelDirectory() { reset(); }
    virtual ~TrelDirectory() = default;
    TrelDirectory(const TrelDirectory&) = default;
    TrelDirectory& operator=(const TrelDirectory&) = default;

    void reset();
    // Adds an entry read from the instrument (see the source for the rules); an index inside the list
    // inserts before that position.
    void addEntry(const DirEntry& entry, std::int32_t index = -1);
    DirEntry& entryAt(std::size_t index) { return entries_.at(index); }
    const DirEntry& entryAt(std::size_t index) const { return entries_.at(index); }
    void replaceEntry(const DirEntry& entry, std::size_t index);
    void removeEntry(std::size_t index);
    void reclassifyResultsAsSetups();

    std::int32_t countByMask(std::int32_t mask) const;
    std::int32_t firstIndexByMask(std::int32_t mask) const;
    // The entry at the cursor, moving the cursor to the next entry of the mask (-1 at the end); null
    // for a cursor outside the list.
    DirEntry* nextByMask(std::int32_t& cursor, std::int32_t mask);
    std::int32_t countSelected(std::int32_t mask) const;
    void selectByMask(std::int32_t mask);
    void saveSelection();
    std::int32_t countNewFiles(std::int32_t mask, bool includeAtWaves) const;
    void selectNewFiles(std::int32_t mask, bool includeAtWaves);
    DirEntry* findStoredEntry(const std::wstring& localPath, std::int32_t mask);
    // Whether a long name of kind `kind` takes part in the new-file tests.
    std::wstring lastAddedName() const { return lastAddedName_; }
    bool hasUnit() const { return unit_.unitNumber != -1; }

    void setUnitInfo(const UnitInfo& unit) { unit_ = unit; }
    void setAddress(const DeviceAddr& address) { address_ = address; }
    void setStorage(const StorageDescriptor& storage) { storage_ = storage; }
    void setUnitState(std::uint8_t state) { unitState_ = state; }
    void setIncomplete(bool incomplete) { incomplete_ = incomplete; }
    void setFolderTree(const DirNode& tree, std::int32_t selector) {
        (selector == 2 ? folderTree2_ : folderTree1_) = tree;
    }
    const DirNode& folderTree2() const { return folderTree2_; }
    const DirNode& folderTree1() const { return folderTree1_; }
    const UnitInfo& unit() const { return unit_; }
    const StorageDescriptor& storage() const { return storage_; }
    StorageDescriptor& storage() { return storage_; }
    const DeviceAddr& address() const { return address_; }
    std::uint8_t unitState() const { return unitState_; }
    bool incomplete() const { return incomplete_; }
    const std::vector<DirEntry>& entries() const { return entries_; }

    void sortEntries(std::int32_t mode, bool ascending);

    bool setupFolderRead = false;
    std::int32_t readPosition = 0;
    std::int32_t transferMask = -1;
    std::list<std::int32_t> pagedReadState;
    std::optional<std::int64_t> readerValue;
    std::int32_t freeMemory = -1;
    // The state of a multi-entry operation, as the command layer keeps it.
    bool doneFlag = false;
    std::int32_t linkIndex = -1;
    std::int32_t filesToFetch = 0;

private:
    std::int32_t& counterOf(std::int32_t kind);

    UnitInfo unit_;
    StorageDescriptor storage_;
    std::uint8_t unitState_ = 0;
    DeviceAddr address_;
    // logger, results, setups, audio, wave, other, folders, CSV
    std::array<std::int32_t, 8> counters_{};
    bool incomplete_ = false;
    DirNode folderTree2_;
    DirNode folderTree1_;
    std::wstring lastAddedName_;
    std::vector<DirEntry> entries_;
};

// Long names: the checksum of an entry's short name, the joining of pending pieces, their ordering.
void computeShortNameChecksum(DirEntry& entry);
void applyLongName(const std::list<LongNamePiece>& pieces, DirEntry& entry);
void insertLongNamePiece(std::list<LongNamePiece>& pieces, const LongNamePiece& piece);

bool compareEntries(const SortSpec& sorting, const DirEntry& a, const DirEntry& b);
bool compareEntriesFoldersFirst(const SortSpec& sorting, const DirEntry& a, const DirEntry& b);

// Selection by the period of an entry (its created and modified times).
void selectResultsInRange(TrelDirectory& dir, const DirEntry& period, const TrelDirectory* previous);
void selectWavesInRange(TrelDirectory& dir, const DirEntry& period, const TrelDirectory* previous,
                        bool includeAtWaves);

// Sets a file's last-write time to the entry's created time. The local time converts with the
// date's own daylight-saving rules, so the correction option needs no extra hour here.
bool setFileTimeFromEntry(const std::wstring& path, const DirEntry& entry);

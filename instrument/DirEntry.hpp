#pragma once
// One file or folder of an instrument, as its directory pages or its catalogue describe it.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"

// The program's file kinds.
enum FileKind : std::int32_t {
    kindMeasurement = 1,
    kindSetup = 2,
    kindLogger = 3,
    kindWave = 0x10000,
    kindTra = 0x10002,
    kindFolder = 0x10003,
    kindCsv = 0x10004,
    kindOther = 0x10006,
};

class TrelDirectory;

// A node of a folder tree: the folder's name, its first cluster (0 the storage's root, -1 unset).
struct DirNode {
    std::wstring name;
    std::int32_t cluster = -1;
    std::vector<DirNode> children;
};

// One file or folder. The first group of fields is what the decoders and readers produce; the second
// belongs to the directory and the transfers.
struct DirEntry {
    DirEntry();
    ~DirEntry();
    DirEntry(const DirEntry& other);
    DirEntry& operator=(const DirEntry& other);
    DirEntry(DirEntry&&) noexcept;
    DirEntry& operator=(DirEntry&&) noexcept;

    std::wstring name;
    std::int32_t kind = kindOther;
    std::uint32_t fileType = 0;  // the catalogue's type byte; 1 for file-system entries
    std::uint32_t size = 0;
    std::int32_t ordinalOrOffset =
        -1;                          // a long-name fragment's ordinal; else the entry's offset in its folder
    std::int32_t folder = -1;        // start cluster of the folder that holds the entry
    std::uint32_t startCluster = 0;  // start cluster, or start address in a catalogue
    std::uint8_t nameChecksum = 0;   // a fragment's checksum; ordinary entries get theirs computed
    DateTime created{true};
    DateTime modified{true};
    std::wstring altName;
    std::wstring extraText;  // the name of the folder that holds the entry

    // Folders: the folder's own directory, created on demand, owned by this entry alone.
    std::unique_ptr<TrelDirectory> subDirectory;
    bool selected = false;
    bool done = false;
    bool failed = false;  // the last transfer of the entry failed
    std::wstring localPath;
    bool isNew = false;
    bool savedSelected = false;
    std::array<std::int32_t, 3> tagIds{-1, -1, -1};  // location, user and task tags
    std::list<std::wstring> storeData;

    // Replaces the reader part (the first group of fields) with another entry's.
    void assignReaderPart(const DirEntry& other);
    void setSubDirectory(bool create);
};

// Decodes one 32-byte file-system entry: -1 the end of the directory, 0 nothing to keep (a deleted
// entry, a volume label, an empty name), 1 a file or folder, 2 a long-name fragment, 3 "..", 4 ".".
int ParseDirectoryEntry(const std::uint8_t* bytes, DirEntry& entry);
// Decodes one 32-byte catalogue record of the group-4 catalogue, and one of its oldest layout.
void ParseCatalogueEntry(const std::uint8_t* bytes, DirEntry& entry);
void ParseOldCatalogueEntry(const std::uint8_t* bytes, DirEntry& entry);
// The application's switch that decodes deleted entries too (recovering deleted files).
void setDecodeDeletedEntries(bool decode);
bool decodeDeletedEntries();
// The kind of a file from its name (the tests of containment in their order).
std::int32_t fileKindFromName(const std::wstring& name);

struct UnitInfo;
// The extension (without the dot) under which a downloaded file of a kind is saved for a unit.
std::wstring GetKindExtension(const UnitInfo& unit, std::int32_t kind);
inline std::int32_t DirectoryEntrySize(std::int32_t, std::int32_t) {
    return 32;
}
inline std::int64_t EntryOffset(std::int64_t index, const UnitInfo&) {
    return index * 32;
}
inline bool isFolderKind(std::int32_t kind) {
    return kind == kindFolder;
}
inline bool isCsvKind(std::int32_t kind) {
    return kind == kindCsv;
}

#pragma once
// Which storages an instrument has and which one a directory was read from: drive 0 is the SD disk,
// drive 1 the USB disk, drive 2 the internal flash. Beside them, the fixed capability rules that decide
// which storage and file operations the program offers for a unit.

#include <cstdint>

struct UnitInfo;

struct StorageInfo {
    explicit StorageInfo(std::int32_t code = 0) : code(code) {}

    std::int32_t code;  // 7: drive 0 is current; 3: drive 1 is; 1 otherwise; older units 0 to 7 by model
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool legacyFlag = false;           // an M26 whose firmware is 3301 or lower
    std::int32_t presentStorages = 0;  // 0x01 drive 0, 0x02 drive 1, 0x04 drive 2
    std::int32_t value2 = -1;          // first cluster of the unit's current folder
    std::int32_t value3 = 0;

    bool hasStorage2() const;
    bool hasStorage1() const;
    bool hasStorage0(const UnitInfo& unit) const;
};

struct StorageDescriptor {
    explicit StorageDescriptor(std::int32_t selector = 0) : selector(selector) {}

    // 0 internal flash, 1 USB disk (drive 1), 2 SD disk (drive 0), 3 internal RAM.
    std::int32_t selector;
    StorageInfo storage;
    std::int32_t folderCluster = -1;  // 0: the root; -1: none
    const void* folder = nullptr;
    std::int32_t parentCluster = -1;
    std::int32_t parentSize = 0;

    bool isCatalogueRead() const;
    bool isStorage1Selected() const { return selector == 1 && storage.hasStorage1(); }
    bool isStorage1FileSystem() const { return isStorage1Selected() && !isCatalogueRead(); }
    bool isStorage0Selected(const UnitInfo& unit) const { return selector == 2 && storage.hasStorage0(unit); }
    bool storage0Unflagged() const { return storage.code == 7 && !storage.flag1; }
    // The drive number the file-system commands address.
    std::int32_t drive() const { return selector == 2 ? 0 : selector == 1 ? 1 : 2; }
};

struct ReadPosition {
    std::int32_t selector = 0;
    std::int32_t folderCluster = -1;
    const void* folder = nullptr;
    bool selectorFixed = true;
};

bool unitKeepsSetupsInFolder(const UnitInfo& unit);
bool unitSupportsLastFileQuery(const UnitInfo& unit);
bool unitCanDeleteAnyFile(const StorageInfo& storage, const UnitInfo& unit);

#pragma once
// One file or folder of an instrument, as its directory pages or its catalogue describe it.

#include <cstdint>
#include <string>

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

struct DirNode;

struct DirEntry {
    std::wstring name;
    std::int32_t kind = kindOther;
    std::uint32_t fileType = 0;
    std::uint32_t size = 0;
    std::int32_t ordinalOrOffset =
        -1;                          // a long-name fragment's ordinal; else the entry's offset in its folder
    std::int32_t folder = -1;        // start cluster of the folder that holds the entry
    std::uint32_t startCluster = 0;  // start cluster, or start address in a catalogue
    std::uint8_t nameChecksum = 0;   // a fragment's checksum; the directory's changed flag otherwise
    DateTime created;
    DateTime modified;
    std::wstring altName;
    std::wstring extraText;  // the name of the folder that holds the entry
    DirNode* child = nullptr;
};

#pragma once
// The binary payload that a reply announces, and the forms it comes in.

#include <cstdint>
#include <string>

// One binary payload that a reply announces: whether a status byte precedes it, how its size is known
// (0 the given size; 1 and 2 a 2- or 4-byte little-endian length header; 3 the reply decides between 2
// and 0; 4 a number in the reply text), its size and whether the size came from a header.
class BinInfo {
public:
    BinInfo(bool statusFlag, std::int32_t kind, std::int32_t size, bool sizeFromHeader)
        : statusFlag(statusFlag), kind(kind), size(size), sizeFromHeader(sizeFromHeader) {}
    virtual ~BinInfo() = default;
    // Whether the reply text fits the payload's form (kind 3: a length header follows).
    virtual bool validate(const std::string& reply) const;

    bool statusFlag;
    std::int32_t kind;
    std::int32_t size;
    bool sizeFromHeader;
    std::uint8_t receivedStatus = 0;
};

// A directory page: 4-byte length header.
class DirBinInfo : public BinInfo {
public:
    explicit DirBinInfo(std::int32_t size) : BinInfo(false, 2, size, false) {}
};
// A file block: a length header when the reply has one or two commas, else the given size.
class FileBinInfo : public BinInfo {
public:
    explicit FileBinInfo(std::int32_t size) : BinInfo(false, 3, size, true) {}
    bool validate(const std::string& reply) const override;
};
class MultiDiskBinInfo : public BinInfo {
public:
    explicit MultiDiskBinInfo(std::int32_t size) : BinInfo(false, 0, size, false) {}
};
// A file block whose size is a number in the reply text.
class MultiDiskFileBinInfo : public BinInfo {
public:
    explicit MultiDiskFileBinInfo(std::int32_t size) : BinInfo(false, 4, size, false) {}
};
class RawDataBinInfo : public BinInfo {
public:
    explicit RawDataBinInfo(std::int32_t size) : BinInfo(false, 0, size, false) {}
};

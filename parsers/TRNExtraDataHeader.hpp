#pragma once
// The extra-data block in front of every instrument file the program stores. It marks the file as
// one of ours, records a one-byte model code and a multi-file mark, and may carry extra data records.
//
//   offset  width  field
//        0      8  "Veltra" 0x1A 0x00
//        8      2  block size in bytes, 32 + payload bytes (never below 32)
//       10      1  model code (0 = none)
//       11      1  reserved byte 1
//       12      1  reserved byte 2
//       13      1  padding
//       14      4  reserved word (not aligned)
//       18      2  multi-file flag (1 marks a multi-file whose model code is 0)
//       20     12  padding
//       32      -  payload records, only when model code and multi-file flag are both 0
//
// Loading and saving never throw: the outcome is kept in `status`. The instrument file's own bytes
// follow at offset block size.

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>

class TRNExtraDataInfo;
struct UnitInfo;

class TRNExtraDataHeader {
public:
    static constexpr std::size_t headerBytes = 32;
    static constexpr std::array<std::uint8_t, 8> magic{0x56, 0x65, 0x6C, 0x74, 0x72, 0x61, 0x1A, 0x00};
    // Values of `status`.
    static constexpr int statusDone = 0;
    static constexpr int statusBadHeader = 1;
    static constexpr int statusReadWriteFailure = 2;
    // Model code of files the program refuses to read.
    static constexpr int rejectedModelCode = 85;
    // The file kind of a setup file in InitTrnExtraData.
    static constexpr int setupFileKind = 2;

    int modelCode = 0;
    std::uint8_t reserved1 = 0;
    std::uint8_t reserved2 = 0;
    std::uint32_t reservedWord = 0;
    int status = statusDone;
    int multiFileFlag = 0;
    // Filled by a load, written by a save; not owned, null for none.
    TRNExtraDataInfo* extraData = nullptr;

    // Prepares a header for writing a file of `fileKind` made by the unit `unit`.
    void InitTrnExtraData(const UnitInfo& unit, int fileKind);
    // Writes the block at the stream's position; returns the block size it stated. A payload too
    // large for the 16-bit size writes nothing, sets status 2 and returns 0.
    std::uint16_t SaveTrnExtraData(std::ostream& out);
    // Reads the block from the stream's position. On status 0 the stream stands at the first byte of
    // the instrument data and the header fields (and the linked extra data) are taken over; with any
    // other status they keep their values.
    void LoadTrnExtraData(std::istream& in);

    bool isMultiFile() const;
    bool hasRejectedModelCode() const { return modelCode == rejectedModelCode; }
    // Whether a payload goes with these header bytes: extra data is linked and neither a model code
    // nor the multi-file flag is set in them.
    bool carriesExtraData(const std::array<std::uint8_t, headerBytes>& header) const;

    // The one-byte model code of an instrument code (after mapping maker's codes); 0 for a model
    // that has none.
    static int modelCodeOf(std::int32_t instrumentCode);
};

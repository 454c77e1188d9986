#pragma once
// The payload records of the extra-data block. Each record has a four-byte head: the record type
// and the record's length in bytes (head included), both unsigned 16-bit. Type 1 is the merged-logger
// information: a 32-bit flag count n, one byte per flag (non-zero reads as set) and one further byte,
// n + 9 bytes in all. Records of other types are stepped over.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

class TRNExtraDataInfo;

class TRNExtraDataSerializer {
public:
    static constexpr std::uint16_t mergedLoggerRecord = 1;
    // The block size is 16-bit: 65535 - 32 header bytes.
    static constexpr std::size_t maxPayloadBytes = 65503;

    virtual ~TRNExtraDataSerializer() = default;

    // Writes the records of what `info` marks present; true while the stream is good.
    bool write(std::ostream& out, const TRNExtraDataInfo& info) const;
    // The bytes write() produces; false when they cannot be built.
    bool measure(const TRNExtraDataInfo& info, std::size_t& bytes) const;
    // Reads `payloadLength` bytes of records from the stream. False for a malformed payload: a head
    // or record reaching past the payload, a record shorter than its head, a flag count beyond its
    // record, or a stream cut short. `info` changes only when the whole payload reads well.
    bool read(std::istream& in, std::size_t payloadLength, TRNExtraDataInfo& info) const;
};

#pragma once
// A record nested in a container record's payload (its own header word, long form included), as
// the container readers of both parser lineages walk them.

#include <cstddef>
#include <cstdint>

class PayloadReader;

struct NestedRecord {
    std::uint16_t id = 0;
    std::uint16_t words = 0;  // payload words
    std::size_t start = 0;    // payload offset in the container
    std::size_t end() const { return start + std::size_t{2} * words; }
};

// Reads a nested header at the reader's position and leaves the reader at the nested payload. A bad
// header, or a nested payload running past the container's, is InvalidFileFormatException kind 0.
NestedRecord readNestedRecordHeader(PayloadReader& r);

#pragma once
// The floor of the level-reading benchmarks: the whole file in large positional reads, the level
// word at the start of every record decoded and summed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/storage/SeqBinFileLayout.hpp"
#include "platform/PositionalFile.hpp"

namespace bench {

inline std::int64_t scanLevelWords(vm::platform::PositionalFile& in, std::vector<char>& buffer,
                                   std::size_t recSize) {
    std::int64_t sum = 0;
    std::uint64_t offset = 0;
    for (;;) {
        const std::size_t got = in.readAt(offset, buffer.data(), buffer.size());
        for (std::size_t p = 0; p + recSize <= got; p += recSize) {
            const std::uint32_t w = seq_bin::load32(buffer.data() + p);
            sum += seq_bin::unpackLevel(w) + (seq_bin::unpackFlag(w) ? 1 : 0);
        }
        if (got < buffer.size())
            break;
        offset += got;
    }
    return sum;
}

}  // namespace bench

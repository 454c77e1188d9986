#pragma once
// What the merge benchmarks share: a fresh scratch folder per iteration, and the raw copy that is their
// floor (a file's bytes appended to an open output in large blocks).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"

namespace bench {

inline std::filesystem::path freshFolder(const std::string& prefix) {
    // The unique name is reserved as a file; the folder takes its place.
    std::filesystem::path folder = vm::platform::uniqueTempPath(prefix, "");
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Appends `bytes` bytes of the file at `source`, read from its start (again from the start when it is
// shorter), to the descriptor `out` through `block`; throws when a step fails.
inline void appendRawBytes(const std::filesystem::path& source, int out, std::vector<char>& block,
                           std::uintmax_t bytes) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw std::runtime_error("cannot open the copy's source");
    while (bytes > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uintmax_t>(bytes, block.size()));
        ssize_t n = ::read(in, block.data(), want);
        if (n == 0 && ::lseek(in, 0, SEEK_SET) == 0)
            n = ::read(in, block.data(), want);
        if (n <= 0 || ::write(out, block.data(), static_cast<std::size_t>(n)) != n)
            throw std::runtime_error("raw copy failed");
        bytes -= static_cast<std::uintmax_t>(n);
    }
    ::close(in);
}

// Appends the whole file at `source` to the descriptor `out` through `block`; throws when a step fails.
inline void appendRaw(const std::filesystem::path& source, int out, std::vector<char>& block) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw std::runtime_error("cannot open the copy's source");
    ssize_t n = 0;
    while ((n = ::read(in, block.data(), block.size())) > 0)
        if (::write(out, block.data(), static_cast<std::size_t>(n)) != n)
            throw std::runtime_error("raw copy failed");
    ::close(in);
}

}  // namespace bench

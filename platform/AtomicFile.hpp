#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vm::platform {

// Replaces the file at `path` with `bytes` so that a crash or a failure at any point leaves either the
// old file or the new one, whole: a temporary file in the same folder is written, flushed to disk and
// renamed over the target, and then the folder is flushed. An existing file keeps its permissions
// (and, where allowed, its owner); a link is followed, so the file it names is replaced. Throws
// std::system_error naming the path; the temporary file is then gone.
void writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

namespace detail {

// The system calls writeFileAtomic makes, replaceable so that tests can simulate a full disk or a
// failing device. Swap them only while no write is running.
struct AtomicFileIo {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
AtomicFileIo systemAtomicFileIo();
// Installs `io` and returns what was installed before.
AtomicFileIo exchangeAtomicFileIo(AtomicFileIo io);

}  // namespace detail
}  // namespace vm::platform

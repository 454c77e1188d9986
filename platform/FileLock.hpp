#pragma once

#include <filesystem>
#include <optional>

#include "platform/FileDescriptor.hpp"

namespace vm::platform {

// An exclusive lock on a whole file that keeps other running programs out of what the file guards.
// It is an open-file-description lock: it belongs to this one open file, not to the process, so two
// holders in one process exclude each other too, and the kernel frees it when the holder goes in any
// way, a kill included, so no stale lock can outlive its program.
class FileLock {
public:
    // Creates the file when missing and takes the lock without waiting. Nothing when another holder
    // has it (errno is then EWOULDBLOCK) or the file cannot be opened (errno tells why).
    static std::optional<FileLock> tryAcquire(const std::filesystem::path& path) noexcept;

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    FileLock(std::filesystem::path path, FileDescriptor fd) : path_(std::move(path)), fd_(std::move(fd)) {}

    std::filesystem::path path_;
    FileDescriptor fd_;
};

}  // namespace vm::platform

#pragma once

#include <sys/types.h>

#include <filesystem>

namespace vm::platform {

// Owns one open file descriptor and closes it when it goes, on every way out. Move-only.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    // open(2) with close-on-exec added; an empty descriptor (errno set) when it fails.
    static FileDescriptor open(const std::filesystem::path& path, int flags, mode_t mode = 0666) noexcept;

    int get() const noexcept { return fd_; }
    bool isOpen() const noexcept { return fd_ >= 0; }
    explicit operator bool() const noexcept { return isOpen(); }
    // Gives up ownership without closing.
    int release() noexcept;
    // Closes what it holds, ignoring errors, and takes `fd`.
    void reset(int fd = -1) noexcept;
    // Closes now: 0, or the error close() reports, which is where some file systems report a failed
    // write. EINTR counts as closed: Linux has released the descriptor all the same.
    int close() noexcept;

private:
    int fd_ = -1;
};

}  // namespace vm::platform

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/FileDescriptor.hpp"

namespace vm::platform {

// A file read and written at explicit offsets. It keeps no file position, so any number of threads
// may read one PositionalFile at the same time; writes to overlapping ranges need the caller's
// ordering. Errors throw std::system_error naming the path.
class PositionalFile {
public:
    enum class Mode {
        Read,       // an existing file, read only
        ReadWrite,  // made when missing; never truncated
    };

    PositionalFile() = default;
    explicit PositionalFile(const std::filesystem::path& path, Mode mode = Mode::Read);

    bool isOpen() const noexcept { return fd_.isOpen(); }
    const std::filesystem::path& path() const noexcept { return path_; }

    // Reads up to `size` bytes at `offset`; fewer only where the file ends.
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    // Writes all `size` bytes at `offset`, extending the file as needed.
    void writeAt(std::uint64_t offset, const void* data, std::size_t size);
    std::uint64_t size() const;
    // Flushes written data to the device.
    void sync();
    // Closes now, reporting a failure the destructor would have to swallow.
    void close();

private:
    int checkedFd() const;

    FileDescriptor fd_;
    std::filesystem::path path_;
};

}  // namespace vm::platform

#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

// The one place that moves bytes through a file descriptor: interrupted calls (EINTR) are repeated,
// short transfers continued, and large ones cut into pieces the kernel takes whole. The system call
// is a parameter so that tests can make it fail, stop short or be interrupted.
namespace vm::platform {

struct IoResult {
    std::size_t done = 0;  // bytes moved
    int error = 0;         // the errno that stopped the transfer; 0 when none did
    bool ok() const noexcept { return error == 0; }
};

using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);
using PreadCall = ssize_t (*)(int fd, void* buffer, std::size_t size, off_t offset);
using PwriteCall = ssize_t (*)(int fd, const void* data, std::size_t size, off_t offset);

// Writes all `size` bytes at the descriptor's position. A call that writes nothing counts as ENOSPC.
IoResult writeAll(int fd, const void* data, std::size_t size, WriteCall write = ::write) noexcept;

// Reads up to `size` bytes at `offset`; fewer, with no error, only where the file ends.
IoResult readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size,
                PreadCall pread = ::pread) noexcept;

// Writes all `size` bytes at `offset`, extending the file as needed. Offsets past what off_t holds
// are EINVAL; a call that writes nothing counts as ENOSPC.
IoResult writeAt(int fd, std::uint64_t offset, const void* data, std::size_t size,
                 PwriteCall pwrite = ::pwrite) noexcept;

}  // namespace vm::platform

#include "platform/FileIo.hpp"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace vm::platform {
namespace {

// Kernels move at most about 2 GiB per call; smaller pieces keep every count well inside ssize_t.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());

bool inRange(std::uint64_t offset, std::size_t size) {
    return offset <= kMaxOffset && size <= kMaxOffset - offset;
}

// Repeats `call(piece, done)` until `size` bytes have moved, the call fails or (when `endIsFine`)
// the file ends.
template <class Call>
IoResult transfer(std::size_t size, bool endIsFine, Call call) {
    IoResult r;
    while (r.done < size) {
        const ssize_t n = call(std::min(size - r.done, kMaxPiece), r.done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r.error = errno;
            break;
        }
        if (n == 0) {
            if (!endIsFine)
                r.error = ENOSPC;
            break;
        }
        r.done += static_cast<std::size_t>(n);
    }
    return r;
}

}  // namespace

IoResult writeAll(int fd, const void* data, std::size_t size, WriteCall write) noexcept {
    const auto* in = static_cast<const char*>(data);
    return transfer(size, false,
                    [&](std::size_t piece, std::size_t done) { return write(fd, in + done, piece); });
}

IoResult readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size, PreadCall pread) noexcept {
    if (!inRange(offset, size))
        return {0, EINVAL};
    auto* out = static_cast<char*>(buffer);
    return transfer(size, true, [&](std::size_t piece, std::size_t done) {
        return pread(fd, out + done, piece, static_cast<off_t>(offset + done));
    });
}

IoResult writeAt(int fd, std::uint64_t offset, const void* data, std::size_t size,
                 PwriteCall pwrite) noexcept {
    if (!inRange(offset, size))
        return {0, EINVAL};
    const auto* in = static_cast<const char*>(data);
    return transfer(size, false, [&](std::size_t piece, std::size_t done) {
        return pwrite(fd, in + done, piece, static_cast<off_t>(offset + done));
    });
}

}  // namespace vm::platform

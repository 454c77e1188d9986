#include "platform/FileDescriptor.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vm::platform {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other)
        reset(other.release());
    return *this;
}

FileDescriptor FileDescriptor::open(const std::filesystem::path& path, int flags, mode_t mode) noexcept {
    return FileDescriptor(::open(path.c_str(), flags | O_CLOEXEC, mode));
}

int FileDescriptor::release() noexcept {
    return std::exchange(fd_, -1);
}

void FileDescriptor::reset(int fd) noexcept {
    if (fd_ >= 0 && fd_ != fd) {
        const int saved = errno;  // a caller may still be about to read the errno of its own failure
        ::close(fd_);
        errno = saved;
    }
    fd_ = fd;
}

int FileDescriptor::close() noexcept {
    if (fd_ < 0)
        return 0;
    const int r = ::close(release());
    return r == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace vm::platform

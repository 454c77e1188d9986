#include "platform/FileLock.hpp"

#include <fcntl.h>

#include <cerrno>

namespace vm::platform {

std::optional<FileLock> FileLock::tryAcquire(const std::filesystem::path& path) noexcept {
    try {
        FileDescriptor fd = FileDescriptor::open(path, O_RDWR | O_CREAT, 0644);
        if (!fd)
            return std::nullopt;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0;  // the whole file, however long it grows
        int rc = 0;
        do {
            rc = ::fcntl(fd.get(), F_OFD_SETLK, &lock);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            if (errno == EACCES || errno == EAGAIN)
                errno = EWOULDBLOCK;
            return std::nullopt;
        }
        return FileLock(path, std::move(fd));
    } catch (...) {
        errno = ENOMEM;
        return std::nullopt;
    }
}

}  // namespace vm::platform

#include "platform/PositionalFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace vm::platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(int err, const char* what, const fs::path& path) {
    throw std::system_error(err, std::generic_category(), std::string(what) + " " + path.string());
}

// Kernels move at most about 2 GiB per call; smaller pieces keep every count well inside ssize_t.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());

void checkRange(std::uint64_t offset, std::size_t size, const char* what, const fs::path& path) {
    if (offset > kMaxOffset || size > kMaxOffset - offset)
        fail(EINVAL, what, path);
}

}  // namespace

PositionalFile::PositionalFile(const fs::path& path, Mode mode) : path_(path) {
    const int flags = mode == Mode::Read ? O_RDONLY : O_RDWR | O_CREAT;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0)
        fail(errno, "cannot open", path);
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd_);
        fd_ = -1;
        fail(err, "cannot open", path);
    }
}

PositionalFile::PositionalFile(PositionalFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

PositionalFile& PositionalFile::operator=(PositionalFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

PositionalFile::~PositionalFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

int PositionalFile::checkedFd() const {
    if (fd_ < 0)
        fail(EBADF, "file is not open:", path_);
    return fd_;
}

std::size_t PositionalFile::readAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    const int fd = checkedFd();
    checkRange(offset, size, "cannot read", path_);
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, out + done, std::min(size - done, kMaxPiece), static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, "cannot read", path_);
        }
        if (n == 0)
            break;  // end of file
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void PositionalFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    const int fd = checkedFd();
    checkRange(offset, size, "cannot write", path_);
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pwrite(fd, in + done, std::min(size - done, kMaxPiece), static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, "cannot write", path_);
        }
        if (n == 0)
            fail(ENOSPC, "cannot write", path_);
        done += static_cast<std::size_t>(n);
    }
}

std::uint64_t PositionalFile::size() const {
    struct stat st {};
    if (::fstat(checkedFd(), &st) != 0)
        fail(errno, "cannot get the size of", path_);
    return static_cast<std::uint64_t>(st.st_size);
}

void PositionalFile::sync() {
    if (::fsync(checkedFd()) != 0)
        fail(errno, "cannot flush", path_);
}

void PositionalFile::close() {
    if (fd_ < 0)
        return;
    const int r = ::close(std::exchange(fd_, -1));
    if (r != 0 && errno != EINTR)  // after EINTR Linux has closed the descriptor all the same
        fail(errno, "cannot close", path_);
}

}  // namespace vm::platform

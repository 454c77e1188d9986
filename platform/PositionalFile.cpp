#include "platform/PositionalFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/FileIo.hpp"

namespace vm::platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(int err, const char* what, const fs::path& path) {
    throw std::system_error(err, std::generic_category(), std::string(what) + " " + path.string());
}

}  // namespace

PositionalFile::PositionalFile(const fs::path& path, Mode mode) : path_(path) {
    fd_ = FileDescriptor::open(path, mode == Mode::Read ? O_RDONLY : O_RDWR | O_CREAT);
    if (!fd_)
        fail(errno, "cannot open", path);
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        fd_.reset();
        fail(err, "cannot open", path);
    }
}

int PositionalFile::checkedFd() const {
    if (!fd_)
        fail(EBADF, "file is not open:", path_);
    return fd_.get();
}

std::size_t PositionalFile::readAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    const IoResult r = vm::platform::readAt(checkedFd(), offset, buffer, size);
    if (!r.ok())
        fail(r.error, "cannot read", path_);
    return r.done;
}

void PositionalFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    const IoResult r = vm::platform::writeAt(checkedFd(), offset, data, size);
    if (!r.ok())
        fail(r.error, "cannot write", path_);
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
    if (const int err = fd_.close(); err != 0)
        fail(err, "cannot close", path_);
}

}  // namespace vm::platform

#include "platform/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "platform/FileDescriptor.hpp"
#include "platform/FileIo.hpp"

namespace vm::platform {
namespace detail {

AtomicFileIo systemAtomicFileIo() {
    return {::write, ::fsync, ::rename};
}

namespace {
AtomicFileIo installedIo = systemAtomicFileIo();
}

AtomicFileIo exchangeAtomicFileIo(AtomicFileIo io) {
    const AtomicFileIo old = installedIo;
    installedIo = io;
    return old;
}

}  // namespace detail

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(int err, const char* what, const fs::path& path) {
    throw std::system_error(err, std::generic_category(), std::string(what) + " " + path.string());
}

std::string randomTag() {
    thread_local std::mt19937 gen{std::random_device{}()};
    static constexpr char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof chars - 2);
    std::string tag(8, ' ');
    for (char& c : tag)
        c = chars[pick(gen)];
    return tag;
}

// The temporary file until it has been renamed into place: removed on any way out before that.
class PendingFile {
public:
    explicit PendingFile(const fs::path& target) {
        const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        for (int attempt = 0; !fd_; ++attempt) {
            path_ = dir / ("." + target.filename().string() + "." + randomTag() + ".tmp");
            // 0666 so that a new file gets the permissions the umask allows, as any other would.
            fd_ = FileDescriptor::open(path_, O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (!fd_ && (errno != EEXIST || attempt == 100))
                fail(errno, "cannot create a temporary file to write", target);
        }
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        fd_.reset();
        if (!committed_)
            ::unlink(path_.c_str());
    }

    int fd() const { return fd_.get(); }
    const fs::path& path() const { return path_; }

    // Returns 0 or the error of close(), which is where some file systems report a failed write.
    int close() { return fd_.close(); }
    void committed() { committed_ = true; }

private:
    fs::path path_;
    FileDescriptor fd_;
    bool committed_ = false;
};

// Replacing a link with a regular file would cut it off from the file it names.
fs::path resolveLinks(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec)
        fail(ec.value(), "cannot follow the link", path);
    return resolved;
}

}  // namespace

void writeFileAtomic(const fs::path& path, std::string_view bytes) {
    const detail::AtomicFileIo io = detail::installedIo;
    const fs::path target = resolveLinks(path);

    PendingFile temp(target);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (::fchmod(temp.fd(), old.st_mode & 07777) != 0)
            fail(errno, "cannot set permissions to write", target);
        // Keeping the owner needs privileges; without them the writer owns the new file.
        [[maybe_unused]] const int ignored = ::fchown(temp.fd(), old.st_uid, old.st_gid);
    }

    if (const IoResult r = writeAll(temp.fd(), bytes.data(), bytes.size(), io.write); !r.ok())
        fail(r.error, "cannot write", target);
    if (io.fsync(temp.fd()) != 0)
        fail(errno, "cannot flush", target);
    if (const int err = temp.close(); err != 0)
        fail(err, "cannot write", target);
    if (io.rename(temp.path().c_str(), target.c_str()) != 0)
        fail(errno, "cannot replace", target);
    temp.committed();

    // The rename itself is durable only once the folder is flushed.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const FileDescriptor dirFd = FileDescriptor::open(dir, O_RDONLY | O_DIRECTORY);
    if (!dirFd)
        fail(errno, "cannot flush the folder of", target);
    const int r = io.fsync(dirFd.get());
    const int err = errno;
    if (r != 0 && err != EINVAL)  // EINVAL: a file system that cannot flush folders
        fail(err, "cannot flush the folder of", target);
}

}  // namespace vm::platform

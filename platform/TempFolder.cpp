#include "platform/TempFolder.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace vm::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "veltramond-";
// Held locked (flock) for the life of the process: a pid alone can be reused, or belong to another
// pid namespace that shares the same /tmp.
constexpr const char* kLockName = ".lock";

[[noreturn]] void throwErrno(int err, const std::string& what, const fs::path& path) {
    throw std::system_error(err, std::generic_category(), what + " " + path.string());
}

bool processAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The pid in "veltramond-<pid>-XXXXXX", or 0 when the name does not have that form.
pid_t ownerPid(std::string_view name) {
    if (name.substr(0, kPrefix.size()) != kPrefix)
        return 0;
    name.remove_prefix(kPrefix.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || name.size() - dash - 1 != 6)
        return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
    if (ec != std::errc() || end != name.data() + dash || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

// True when someone holds the folder's lock. A folder without a lock file is not held.
bool lockHeld(const fs::path& dir) {
    const int fd = ::open((dir / kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;  // unreadable for another reason: leave the folder alone
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

class PrivateFolder {
public:
    PrivateFolder() : owner_(::getpid()) {
        const fs::path base = tempBaseDir();
        sweepStaleTempDirs(base);
        std::string templ = (base / (std::string(kPrefix) + std::to_string(owner_) + "-XXXXXX")).string();
        if (::mkdtemp(templ.data()) == nullptr)
            throwErrno(errno, "cannot create temporary folder in", base);
        path_ = templ;
        lockFd_ = ::open((path_ / kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            removeFolder();
            throwErrno(err, "cannot lock temporary folder", path_);
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // A forked child inherits this object; only the process that made the folder removes it.
    ~PrivateFolder() {
        if (::getpid() == owner_)
            removeFolder();
    }

    const fs::path& path() const { return path_; }

    // Something (a periodic /tmp cleaner) may remove the folder under a long-running process. Make it
    // again, but only if what then stands at the path is ours and private.
    void restore() const {
        if (::mkdir(path_.c_str(), 0700) != 0 && errno != EEXIST)
            throwErrno(errno, "cannot recreate temporary folder", path_);
        struct stat st {};
        if (::lstat(path_.c_str(), &st) != 0)
            throwErrno(errno, "cannot recreate temporary folder", path_);
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
            throwErrno(EPERM, "temporary folder was replaced by a foreign one:", path_);
    }

private:
    void removeFolder() {
        if (lockFd_ >= 0)
            ::close(lockFd_);
        lockFd_ = -1;
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

    pid_t owner_;
    fs::path path_;
    int lockFd_ = -1;
};

PrivateFolder& privateFolder() {
    static PrivateFolder folder;  // a failed creation throws and is tried again on the next call
    return folder;
}

bool validNamePart(std::string_view s) {
    return s.find_first_of(std::string_view("/\0", 2)) == s.npos;
}

}  // namespace

fs::path tempBaseDir() {
    if (const char* env = std::getenv("TMPDIR"); env != nullptr && *env == '/') {
        std::error_code ec;
        if (fs::is_directory(env, ec))
            return env;
    }
    return "/tmp";
}

std::size_t sweepStaleTempDirs(const fs::path& base) {
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path dir = it->path();
        const pid_t pid = ownerPid(dir.filename().native());
        if (pid == 0 || pid == ::getpid() || processAlive(pid))
            continue;
        struct stat st {};
        if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (lockHeld(dir))
            continue;
        std::error_code removeError;
        if (fs::remove_all(dir, removeError) != static_cast<std::uintmax_t>(-1) && !removeError)
            ++removed;
    }
    return removed;
}

fs::path privateTempDir() {
    return privateFolder().path();
}

fs::path uniqueTempPath(std::string_view prefix, std::string_view suffix) {
    const PrivateFolder& folder = privateFolder();
    if (!validNamePart(prefix) || !validNamePart(suffix))
        throwErrno(EINVAL, "invalid temporary file name part in", folder.path());
    const std::string name = std::string(prefix) + "XXXXXX" + std::string(suffix);
    for (int attempt = 0;; ++attempt) {
        std::string templ = (folder.path() / name).string();
        const int fd = ::mkostemps(templ.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return templ;
        }
        if (errno != ENOENT || attempt > 0)
            throwErrno(errno, "cannot create temporary file in", folder.path());
        folder.restore();
    }
}

}  // namespace vm::platform

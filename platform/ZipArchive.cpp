#include "platform/ZipArchive.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/AtomicFile.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/FileIo.hpp"

namespace vm::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

std::string errnoText(int err) {
    return std::generic_category().message(err);
}

void syncPath(const fs::path& path, int flags) {
    const FileDescriptor fd = FileDescriptor::open(path, flags);
    if (fd)
        ::fsync(fd.get());
}

// A folder of our own, removed with everything in it unless released.
class StagingFolder {
public:
    explicit StagingFolder(fs::path path) : path_(std::move(path)) {}
    ~StagingFolder() {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);  // does not follow links
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const fs::path& path() const noexcept { return path_; }

private:
    fs::path path_;
};

// Renames done while merging a staged tree into an existing folder, undone in reverse on failure.
class MoveJournal {
public:
    bool move(const fs::path& from, const fs::path& to) {
        if (::rename(from.c_str(), to.c_str()) != 0)
            return false;
        moves_.emplace_back(from, to);
        return true;
    }
    void undo() noexcept {
        for (auto it = moves_.rbegin(); it != moves_.rend(); ++it)
            ::rename(it->second.c_str(), it->first.c_str());
        moves_.clear();
    }

private:
    std::vector<std::pair<fs::path, fs::path>> moves_;
};

}  // namespace

void ZipActionCallback::begin(ZipAction action, std::uint64_t total) noexcept {
    action_ = action;
    total_ = total;
    processed_ = 0;
}

bool ZipActionCallback::step(std::uint64_t bytes) {
    processed_ += bytes;
    return Callback(bytes);
}

ZipArchive::~ZipArchive() {
    discard();
}

bool ZipArchive::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool ZipArchive::failZip() {
    return fail(zip_strerror(archive_));
}

bool ZipArchive::open(const fs::path& path, Mode mode) {
    discard();
    error_.clear();
    cancelled_ = false;
    int flags = 0;
    switch (mode) {
        case Mode::Create:
            flags = ZIP_CREATE | ZIP_TRUNCATE;
            break;
        case Mode::Open:
            flags = 0;
            break;
        case Mode::ReadOnly:
            flags = ZIP_RDONLY;
            break;
    }
    int err = 0;
    archive_ = zip_open(path.c_str(), flags, &err);
    if (!archive_) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        error_ = path.string() + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    path_ = path;
    mode_ = mode;
    method_ = ZIP_CM_DEFLATE;
    level_ = 0;
    addedBytes_ = 0;
    reportedBytes_ = 0;
    if (mode != Mode::ReadOnly) {
        zip_register_progress_callback_with_state(archive_, 0.001, &ZipArchive::progressThunk, nullptr, this);
        zip_register_cancel_callback_with_state(archive_, &ZipArchive::cancelThunk, nullptr, this);
    }
    return true;
}

bool ZipArchive::setCompression(std::uint16_t method, int level) {
    if (method != kZipStored && method != kZipDeflate && method != kZipBzip2)
        return fail("unknown compression method " + std::to_string(method));
    if (!zip_compression_method_supported(method, 1))
        return fail("compression method " + std::to_string(method) + " is not available");
    if (level < -1 || level > 9)
        return fail("compression level " + std::to_string(level) + " is outside -1 to 9");
    if (level == 0) {
        method_ = ZIP_CM_STORE;
        level_ = 0;
    } else {
        method_ = method;
        level_ = level < 0 ? 0 : static_cast<std::uint32_t>(level);  // libzip's 0 is the default
    }
    return true;
}

bool ZipArchive::addFile(const fs::path& source, std::string_view entryName) {
    if (!archive_ || mode_ == Mode::ReadOnly)
        return fail("the archive is not open for writing");
    const auto rel = safeRelativePath(entryName);
    if (!rel || entryName.back() == '/' || entryName.back() == '\\')
        return fail("unusable entry name \"" + std::string(entryName) + "\"");
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0)
        return fail(source.string() + ": " + errnoText(errno));
    if (!S_ISREG(st.st_mode))
        return fail(source.string() + ": not a regular file");
    zip_source_t* src = zip_source_file(archive_, source.c_str(), 0, -1);
    if (!src)
        return failZip();
    const std::string name = rel->generic_string();
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return failZip();
    }
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), method_, level_) != 0)
        return failZip();
    addedBytes_ += static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool ZipArchive::addFolder(std::string_view entryName) {
    if (!archive_ || mode_ == Mode::ReadOnly)
        return fail("the archive is not open for writing");
    const auto rel = safeRelativePath(entryName);
    if (!rel)
        return fail("unusable entry name \"" + std::string(entryName) + "\"");
    const std::string name = rel->generic_string();
    if (zip_name_locate(archive_, (name + "/").c_str(), 0) >= 0)
        return true;
    if (zip_dir_add(archive_, name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
        return failZip();
    return true;
}

bool ZipArchive::setGlobalComment(std::string_view comment) {
    if (!archive_ || mode_ == Mode::ReadOnly)
        return fail("the archive is not open for writing");
    if (comment.size() > 0xFFFF)
        return fail("the comment is too long");
    if (zip_set_archive_comment(archive_, comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0)
        return failZip();
    return true;
}

std::string ZipArchive::globalComment() const {
    if (!archive_)
        return {};
    int length = 0;
    const char* text = zip_get_archive_comment(archive_, &length, ZIP_FL_ENC_GUESS);
    return text && length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::uint64_t ZipArchive::entryCount() const {
    if (!archive_)
        return 0;
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    return n < 0 ? 0 : static_cast<std::uint64_t>(n);
}

std::optional<ZipEntryInfo> ZipArchive::entry(std::uint64_t index) const {
    if (!archive_)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, index, ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        return std::nullopt;
    ZipEntryInfo info;
    info.name = st.name;
    info.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    info.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    info.method = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : 0;
    info.directory = !info.name.empty() && (info.name.back() == '/' || info.name.back() == '\\');
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive_, index, 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX) {
        const mode_t type = (attributes >> 16) & S_IFMT;
        info.link = type == S_IFLNK;
        info.special = type != 0 && type != S_IFREG && type != S_IFDIR && type != S_IFLNK;
    }
    return info;
}

std::optional<fs::path> ZipArchive::safeRelativePath(std::string_view entryName) {
    if (entryName.empty() || entryName.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string name(entryName);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.front() == '/')
        return std::nullopt;
    fs::path result;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string_view part(name.data() + start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        // "C:" or "C:name" is rooted on the system that wrote such archives.
        if (result.empty() && part.size() >= 2 && part[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(part[0])))
            return std::nullopt;
        result /= fs::path(std::string(part));
    }
    if (result.empty())
        return std::nullopt;
    return result;
}

void ZipArchive::progressThunk(zip*, double fraction, void* self) {
    auto* me = static_cast<ZipArchive*>(self);
    if (!me->callback_ || me->cancelled_)
        return;
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    const auto bytes =
        static_cast<std::uint64_t>(std::llround(clamped * static_cast<double>(me->addedBytes_)));
    if (bytes <= me->reportedBytes_ && clamped < 1.0)
        return;
    const std::uint64_t step = bytes > me->reportedBytes_ ? bytes - me->reportedBytes_ : 0;
    me->reportedBytes_ = std::max(bytes, me->reportedBytes_);
    try {
        if (!me->callback_->step(step))
            me->cancelled_ = true;
    } catch (...) {
        me->cancelled_ = true;  // nothing may unwind through libzip
    }
}

int ZipArchive::cancelThunk(zip*, void* self) {
    return static_cast<ZipArchive*>(self)->cancelled_ ? 1 : 0;
}

bool ZipArchive::writeEmptyArchive() {
    // libzip removes an archive left without entries; an empty archive is still a valid result.
    int length = 0;
    const char* comment = zip_get_archive_comment(archive_, &length, ZIP_FL_ENC_RAW);
    std::string bytes = {'P', 'K', 5, 6};
    bytes.append(16, '\0');
    bytes.push_back(static_cast<char>(length & 0xFF));
    bytes.push_back(static_cast<char>((length >> 8) & 0xFF));
    if (comment && length > 0)
        bytes.append(comment, static_cast<std::size_t>(length));
    try {
        writeFileAtomic(path_, bytes);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return true;
}

bool ZipArchive::close() {
    if (!archive_)
        return fail("the archive is not open");
    if (mode_ == Mode::ReadOnly) {
        discard();
        return true;
    }
    if (zip_get_num_entries(archive_, 0) == 0) {
        const bool ok = writeEmptyArchive();
        discard();
        return ok;
    }
    if (callback_)
        callback_->begin(ZipAction::Add, addedBytes_);
    reportedBytes_ = 0;
    if (zip_close(archive_) != 0) {
        error_ = cancelled_ ? std::string("cancelled") : std::string(zip_strerror(archive_));
        discard();
        return false;
    }
    archive_ = nullptr;
    // libzip renamed a finished temporary file over the archive; make both stick.
    syncPath(path_, O_RDONLY);
    syncPath(path_.has_parent_path() ? path_.parent_path() : fs::path("."), O_RDONLY | O_DIRECTORY);
    return true;
}

void ZipArchive::discard() noexcept {
    if (archive_) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
}

bool ZipArchive::extractAll(const fs::path& target, const ZipExtractLimits& limits) {
    error_.clear();
    cancelled_ = false;
    if (!archive_)
        return fail("the archive is not open");

    // Check every entry before anything is written.
    struct Planned {
        std::uint64_t index;
        fs::path rel;
        bool directory;
        std::uint64_t size;
        time_t mtime;
    };
    const std::uint64_t count = entryCount();
    if (count > limits.maxEntries)
        return fail("the archive holds " + std::to_string(count) + " entries, more than the limit of " +
                    std::to_string(limits.maxEntries));
    std::vector<Planned> plan;
    plan.reserve(static_cast<std::size_t>(count));
    std::map<std::string, bool> kinds;  // path -> is a folder
    std::set<std::string> files;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto info = entry(i);
        if (!info)
            return fail("entry " + std::to_string(i) + " cannot be read: " + zip_strerror(archive_));
        const std::string quoted = "entry \"" + info->name + "\"";
        if (info->link)
            return fail(quoted + " is a link");
        if (info->special)
            return fail(quoted + " is not a file or folder");
        const auto rel = safeRelativePath(info->name);
        if (!rel)
            return fail(quoted + " would unpack outside the target folder");
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, i, 0, &st) != 0)
            return failZip();
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return fail(quoted + " is encrypted");
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
            return fail(quoted + " uses an unsupported compression method");
        if (!info->directory) {
            if (info->size > limits.maxTotalBytes - std::min(total, limits.maxTotalBytes))
                return fail("the archive unpacks to more than the limit of " +
                            std::to_string(limits.maxTotalBytes) + " bytes");
            total += info->size;
        }
        // A file named twice would be written twice, the later silently winning.
        if (!info->directory && !files.insert(rel->generic_string()).second)
            return fail(quoted + " appears more than once");
        // A name cannot be a file and a folder at once.
        std::string prefix;
        for (auto part = rel->begin(); part != rel->end(); ++part) {
            prefix += (prefix.empty() ? "" : "/") + part->string();
            const bool isFolder = std::next(part) != rel->end() || info->directory;
            const auto [it, added] = kinds.emplace(prefix, isFolder);
            if (!added && it->second != isFolder)
                return fail(quoted + " clashes with another entry");
        }
        plan.push_back(
            {i, *rel, info->directory, info->size, (st.valid & ZIP_STAT_MTIME) ? st.mtime : time_t{0}});
    }
    if (plan.empty())
        return true;

    // Where the result goes, and a staging folder on the same file system.
    std::error_code ec;
    fs::path dest = fs::absolute(target, ec).lexically_normal();
    if (ec)
        return fail(target.string() + ": " + ec.message());
    if (!dest.has_filename())
        dest = dest.parent_path();
    if (!dest.has_filename() || dest == dest.root_path())
        return fail(target.string() + ": not a usable target folder");
    const auto destStatus = fs::symlink_status(dest, ec);
    const bool destExists = fs::exists(destStatus);
    if (destExists) {
        if (fs::is_symlink(destStatus)) {
            dest = fs::canonical(dest, ec);  // the program chose this link, not the archive
            if (ec)
                return fail(target.string() + ": " + ec.message());
        }
        if (!fs::is_directory(dest, ec))
            return fail(target.string() + ": not a folder");
    }
    const fs::path parent = dest.parent_path();
    fs::create_directories(parent, ec);
    if (ec)
        return fail(parent.string() + ": " + ec.message());
    fs::path stagingBase = parent;
    if (destExists) {
        struct stat a {
        }, b{};
        if (::stat(dest.c_str(), &a) == 0 && ::stat(parent.c_str(), &b) == 0 && a.st_dev != b.st_dev)
            stagingBase = dest;  // a mount point: renames from its parent would cross devices
    }
    std::string pattern = (stagingBase / ("." + dest.filename().string() + ".unzip-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return fail(stagingBase.string() + ": cannot make a staging folder: " + errnoText(errno));
    const StagingFolder staging{fs::path(pattern)};
    const fs::path newRoot = staging.path() / "new";
    const fs::path oldRoot = staging.path() / "old";
    if (::mkdir(newRoot.c_str(), 0700) != 0 || ::mkdir(oldRoot.c_str(), 0700) != 0)
        return fail(staging.path().string() + ": " + errnoText(errno));

    // Unpack into the staging folder.
    if (callback_)
        callback_->begin(ZipAction::Extract, total);
    std::vector<char> buffer(kBufferSize);
    std::uint64_t written = 0;
    for (const Planned& p : plan) {
        const fs::path out = newRoot / p.rel;
        std::string quoted = "entry \"" + p.rel.generic_string() + "\"";
        fs::create_directories(p.directory ? out : out.parent_path(), ec);
        if (ec)
            return fail(quoted + ": " + ec.message());
        if (p.directory)
            continue;
        const FileDescriptor fd = FileDescriptor::open(out, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
        if (!fd)
            return fail(quoted + ": " + errnoText(errno));
        zip_file_t* file = zip_fopen_index(archive_, p.index, 0);
        if (!file)
            return fail(quoted + ": " + zip_strerror(archive_));
        std::uint64_t done = 0;
        std::string problem;
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
            if (n < 0) {
                problem = zip_file_strerror(file);
                break;
            }
            if (n == 0)
                break;
            done += static_cast<std::uint64_t>(n);
            written += static_cast<std::uint64_t>(n);
            if (done > p.size || written > limits.maxTotalBytes) {
                problem = "holds more data than it declares";
                break;
            }
            if (const IoResult w = writeAll(fd.get(), buffer.data(), static_cast<std::size_t>(n)); !w.ok()) {
                problem = errnoText(w.error);
                break;
            }
            bool goOn = true;
            if (callback_) {
                try {
                    goOn = callback_->step(static_cast<std::uint64_t>(n));
                } catch (...) {
                    goOn = false;
                }
            }
            if (!goOn) {
                cancelled_ = true;
                problem = "cancelled";
                break;
            }
        }
        const int closeError = zip_fclose(file);
        if (problem.empty() && closeError != 0) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, closeError);
            problem = zip_error_strerror(&ze);
            zip_error_fini(&ze);
        }
        if (problem.empty() && done != p.size)
            problem = "holds less data than it declares";
        if (!problem.empty())
            return fail(cancelled_ ? problem : quoted.append(": ").append(problem));
        if (p.mtime != 0) {
            const timespec times[2] = {{0, UTIME_OMIT}, {p.mtime, 0}};
            ::futimens(fd.get(), times);
        }
    }
    {
        const FileDescriptor dirFd = FileDescriptor::open(newRoot, O_RDONLY | O_DIRECTORY);
        if (!dirFd || ::syncfs(dirFd.get()) != 0)
            return fail(newRoot.string() + ": " + errnoText(errno));
    }

    // Move into place.
    if (!destExists) {
        if (::rename(newRoot.c_str(), dest.c_str()) != 0)
            return fail(dest.string() + ": " + errnoText(errno));
    } else {
        MoveJournal journal;
        std::uint64_t backups = 0;
        std::string problem;
        // Merges one staged folder into an existing one; every file it replaces is kept until the end.
        auto merge = [&](auto& self, const fs::path& from, const fs::path& to) -> bool {
            // Listed first: the loop moves entries out of the folder it reads.
            std::vector<std::pair<fs::path, bool>> staged;
            std::error_code iterError;
            for (fs::directory_iterator it(from, iterError), end; !iterError && it != end;
                 it.increment(iterError))
                staged.emplace_back(it->path(), it->is_directory());
            if (iterError) {
                problem = from.string() + ": " + iterError.message();
                return false;
            }
            for (const auto& [src, srcIsDir] : staged) {
                const fs::path dst = to / src.filename();
                if (dst == staging.path()) {
                    problem = dst.string() + ": clashes with the staging folder";
                    return false;
                }
                struct stat dstStat {};
                if (::lstat(dst.c_str(), &dstStat) != 0) {
                    if (errno != ENOENT || !journal.move(src, dst)) {
                        problem = dst.string() + ": " + errnoText(errno);
                        return false;
                    }
                    continue;
                }
                if (srcIsDir && S_ISDIR(dstStat.st_mode)) {
                    if (!self(self, src, dst))
                        return false;
                    continue;
                }
                if (srcIsDir || !S_ISREG(dstStat.st_mode)) {
                    problem = dst.string() + ": in the way of an entry of the same name";
                    return false;
                }
                const fs::path kept = oldRoot / std::to_string(backups++);
                if (!journal.move(dst, kept) || !journal.move(src, dst)) {
                    problem = dst.string() + ": " + errnoText(errno);
                    return false;
                }
            }
            return true;
        };
        if (!merge(merge, newRoot, dest)) {
            journal.undo();
            return fail(problem);
        }
    }
    syncPath(dest, O_RDONLY | O_DIRECTORY);
    syncPath(parent, O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace vm::platform

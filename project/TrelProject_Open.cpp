// Opening a project from its database folder: which project file is read, the backup fallback, the
// extra-data side file, the views, and an exported project unpacked into the folder.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include <boost/archive/archive_exception.hpp>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/base/TextConv.hpp"
#include "core/base/TrpException.hpp"
#include "platform/FileLock.hpp"
#include "platform/ZipArchive.hpp"
#include "project/ProjectSerialize.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectFunctors.hpp"
#include "project/TrelProjectNames.hpp"
#include "settings/MainOptions.hpp"

namespace fs = std::filesystem;

namespace trp {

namespace {

// Whether a project file is there; a status that cannot be read at all is no project to open.
bool fileExists(const fs::path& p) {
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw trp_exception(15);
    return fs::exists(status);
}

// Archive errors as the project reports them: a newer class version by its own exception, anything
// else as a damaged project file.
template <class Read>
trel_project_data readArchive(Read&& read) {
    try {
        return read();
    } catch (const boost::archive::archive_exception& e) {
        if (e.code == boost::archive::archive_exception::unsupported_class_version)
            throw trp_unsupported_class_version_exception(e.what());
        throw trp_exception(2);
    }
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw trp_exception(2);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder beside `target` for unpacking, named after it.
fs::path makeStagingFolder(const fs::path& target, const char* kind) {
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        fs::path candidate = parent / ("." + target.filename().string() + kind + std::to_string(::getpid()) +
                                       "-" + std::to_string(attempt));
        std::error_code ec;
        if (fs::create_directory(candidate, ec))
            return candidate;
        if (ec)
            throw std::system_error(ec, "cannot make a staging folder");
    }
    throw std::system_error(std::make_error_code(std::errc::file_exists), "cannot make a staging folder");
}

// Moves what `from` holds into `to`, folder into folder, keeping a journal so that a failure halfway
// can put everything back: an entry that `to` already has (other than a folder met by a folder) is
// first moved into `trash`.
class FolderSwap {
public:
    FolderSwap(fs::path trash) : m_trash(std::move(trash)) {}

    void move_into(const fs::path& from, const fs::path& to) {
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path target = to / entry.path().filename();
            const fs::file_status there = fs::symlink_status(target);
            if (entry.is_directory() && !entry.is_symlink() && fs::is_directory(there)) {
                move_into(entry.path(), target);
                continue;
            }
            if (fs::exists(there)) {
                const fs::path aside = m_trash / std::to_string(m_journal.size());
                fs::rename(target, aside);
                m_journal.push_back({target, aside});
            }
            fs::rename(entry.path(), target);
            m_journal.push_back({entry.path(), target});
        }
    }

    void roll_back() noexcept {
        for (auto it = m_journal.rbegin(); it != m_journal.rend(); ++it) {
            std::error_code ec;
            fs::rename(it->second, it->first, ec);
        }
        m_journal.clear();
    }

private:
    fs::path m_trash;
    std::vector<std::pair<fs::path, fs::path>> m_journal;  // (was, now)
};

void removeQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
}

}  // namespace

void trel_project::read_binary_archive(const std::wstring& file) {
    scope s(*this);
    std::ifstream in(PathFromText(file), std::ios::binary);
    m_data = readArchive([&] { return read_project_binary(in); });
}

void trel_project::read_text_archive(const std::wstring& file) {
    scope s(*this);
    const std::string bytes = readWhole(PathFromText(file));
    m_data = readArchive([&] { return read_project_text(decode_archive_text(bytes)); });
}

trel_project::project_files trel_project::get_project_files() const {
    const fs::path folder = PathFromText(path);
    const fs::path binary = folder / project_file_name;
    return {folder / project_text_file_name, binary,
            fs::path(binary.native() + PathFromText(backup_extension).native())};
}

void trel_project::read_project(bool allow_backup) {
    scope s(*this);
    require_path();
    const auto [text, binary, backup] = get_project_files();
    const bool hasText = fileExists(text);
    const bool hasBinary = fileExists(binary);
    const bool hasBackup = fileExists(backup);

    // Every read builds a fresh record and takes it only when complete, so a failed read leaves the
    // project as it was and the backup is read onto nothing half done.
    if (hasBinary) {
        try {
            read_binary_archive(binary.wstring());
        } catch (const trp_unsupported_class_version_exception&) {
            // A newer program wrote this project: the older backup would be saved over it.
            throw;
        } catch (...) {
            if (!allow_backup || !hasBackup)
                throw;
            logDiagnostic(L"The project file of " + path + L" does not read; opening its backup.");
            read_binary_archive(backup.wstring());
            state_flags |= read_from_backup_flag;
            keep_damaged_project = true;
        }
        return;
    }
    if (hasText) {
        read_text_archive(text.wstring());
        return;
    }
    if (allow_backup && hasBackup) {
        read_binary_archive(backup.wstring());
        state_flags |= read_from_backup_flag;
        return;
    }
    throw trp_exception(15);
}

bool trel_project::read_extra_data() {
    scope s(*this);
    if (path.empty())
        return false;
    const fs::path file = PathFromText(path) / extra_data_file_name;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return false;
    }
    try {
        m_extra = read_extra_data_text(decode_archive_text(bytes), m_extra);
        return true;
    } catch (const boost::archive::archive_exception&) {
        return false;
    }
}

void trel_project::load_all_views() {
    scope s(*this);
    trp_load_views_func f(*this, true);
    for_each(f, true, L"");
}

void trel_project::load_object_views(data_object& view) {
    scope s(*this);
    trp_load_views_func f(*this, false);
    f(view);
}

void trel_project::take_folder_lock() {
    const fs::path file = PathFromText(path) / lock_file_name;
    if (m_folder_lock && m_folder_lock->path() == file)
        return;
    auto lock = vm::platform::FileLock::tryAcquire(file);
    if (!lock) {
        const bool busy = errno == EWOULDBLOCK;
        logDiagnostic(busy ? L"The database " + path + L" is open in another running program."
                           : L"The lock file of the database " + path + L" cannot be opened.");
        throw trp_exception(3, busy ? "the database folder is in use by another running program"
                                    : "the database folder's lock file cannot be opened");
    }
    m_folder_lock = std::make_unique<vm::platform::FileLock>(std::move(*lock));
}

void trel_project::unpack_exported(const std::wstring& archive_path,
                                   vm::platform::ZipActionCallback* progress) {
    using vm::platform::ZipArchive;
    const fs::path folder = PathFromText(path);
    ZipArchive archive;
    if (!archive.open(PathFromText(archive_path), ZipArchive::Mode::ReadOnly)) {
        logDiagnostic(L"An exported project cannot be opened: " + Utf8ToWide(archive.lastError()));
        throw trp_exception(3);
    }
    archive.setCallback(progress);
    // The lock file belongs to the running program that holds the folder; an archive may not bring one.
    for (std::uint64_t i = 0, n = archive.entryCount(); i < n; ++i) {
        const auto entry = archive.entry(i);
        const auto relative = entry ? ZipArchive::safeRelativePath(entry->name) : std::nullopt;
        if (relative && relative->generic_wstring() == lock_file_name) {
            logDiagnostic(L"An exported project holds a lock file; it is refused.");
            throw trp_exception(5);
        }
    }

    // Unpacked and read apart from the database, which it joins only once it reads.
    fs::path staging;
    fs::path trash;
    try {
        staging = makeStagingFolder(folder, ".unpack-");
        trash = makeStagingFolder(folder, ".replaced-");
    } catch (const std::exception&) {
        removeQuietly(staging);
        throw trp_exception(5);
    }
    struct Cleanup {
        fs::path a, b;
        ~Cleanup() {
            removeQuietly(a);
            removeQuietly(b);
        }
    } cleanup{staging, trash};

    if (!archive.extractAll(staging)) {
        logDiagnostic(L"An exported project cannot be unpacked: " + Utf8ToWide(archive.lastError()));
        throw trp_exception(5);
    }
    archive.discard();

    const std::wstring database = path;
    path = staging.wstring();
    try {
        read_project(false);
    } catch (...) {
        path = database;
        throw;
    }
    path = database;

    FolderSwap swap(trash);
    try {
        swap.move_into(staging, folder);
    } catch (const std::exception& e) {
        swap.roll_back();
        logDiagnostic(L"An exported project cannot be moved into the database: " + Utf8ToWide(e.what()));
        throw trp_exception(5);
    }
}

void trel_project::load(const std::wstring& archive, vm::platform::ZipActionCallback* progress, int flags) {
    scope s(*this);
    require_path();
    // The lock comes first: a project held by another running program is left alone.
    {
        std::error_code ec;
        fs::create_directories(PathFromText(path), ec);
    }
    take_folder_lock();
    keep_damaged_project = false;
    reset();
    if ((flags & load_no_unpack) == 0)
        unpack_exported(archive, progress);
    else
        read_project((flags & load_allow_backup) != 0);
    read_extra_data();
    if ((flags & load_no_views) == 0)
        load_all_views();
    m_extra.set_project_defaults(MainOptions::snapshot()->HS);
    update_project_info_tags();
}

}  // namespace trp

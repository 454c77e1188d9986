// Opening and saving a database folder: which file is read, the backup, damaged and newer files, the
// folder's lock, exported projects, and saves that crash or meet a full disk halfway.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "core/base/TrpException.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/ZipArchive.hpp"
#include "project/ProjectSerialize.hpp"
#include "project/TrelProject.hpp"
#include "project/TrelProjectNames.hpp"
#include "project/tests/ProjectFixture.hpp"

namespace trp::test {

// Hand-made project files (ProjectFiles.cpp).
std::string newerProjectFile();
std::wstring textProjectFile();

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// Every file and folder below a folder with a digest of its bytes; the lock file comes and goes
// with whoever holds the folder.
Snapshot snapshot(const fs::path& folder) {
    Snapshot out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.path().filename() == "trp.lck")
            continue;
        out[fs::relative(e.path(), folder).generic_string()] =
            e.is_regular_file() ? std::to_string(std::hash<std::string>()(vm::testsupport::readAll(e.path())))
                                : "folder";
    }
    return out;
}

std::string bytesOf(const fs::path& p) {
    return vm::testsupport::readAll(p);
}

void put(const fs::path& p, const std::string& bytes) {
    vm::testsupport::writeFile(p, std::string_view(bytes));
}

// What an open gives: "ok", "backup" (read from the backup), "code N" or "newer".
std::string openResult(trel_project& project, bool allowBackup) {
    try {
        project.load(L"", nullptr,
                     trel_project::load_no_unpack | (allowBackup ? trel_project::load_allow_backup : 0));
    } catch (const trp_unsupported_class_version_exception&) {
        return "newer";
    } catch (const trp_exception& e) {
        return "code " + std::to_string(e.code());
    }
    return (project.get_state_flags() & trel_project::read_from_backup_flag) != 0 ? "backup" : "ok";
}

class ProjectOpenSave : public ProjectFixture {
protected:
    // A saved project with a folder "Marked" below "Project Objects"; its file's bytes.
    std::string savedProject(const std::wstring& folder = L"Marked") {
        project->create_folder(objects_root_name, folder, 0, false, 0);
        project->save(false);
        return bytesOf(database() / "trp.bin");
    }
    bool hasMarked(trel_project& p, const std::wstring& folder = L"Marked") {
        return p.find_object(std::wstring(objects_root_name) + L"/" + folder) != nullptr;
    }
    // A second project on another folder, opened freshly.
    std::unique_ptr<trel_project> freshProject(const fs::path& folder) {
        fs::create_directories(folder);
        auto p = std::make_unique<trel_project>();
        p->set_path(folder.wstring());
        return p;
    }
};

TEST_F(ProjectOpenSave, DamagedFoldersGiveTheirCodeOrTheBackupAndChangeNothing) {
    const std::string good = savedProject();
    const std::string newer = newerProjectFile();
    std::string flipped = good;
    for (std::size_t i = flipped.size() / 3; i < flipped.size(); ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0xFF);
    std::string badHeader = good;
    badHeader[5] = 'X';
    const std::wstring text = textProjectFile();

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool allowBackup;
        const char* expected;
    };
    const Case cases[] = {
        {"truncated", [&](const fs::path& d) { put(d / "trp.bin", good.substr(0, good.size() / 2)); }, false,
         "code 2"},
        {"flipped bytes", [&](const fs::path& d) { put(d / "trp.bin", flipped); }, false, "code 2"},
        {"bad header", [&](const fs::path& d) { put(d / "trp.bin", badHeader); }, false, "code 2"},
        {"newer class version", [&](const fs::path& d) { put(d / "trp.bin", newer); }, true, "newer"},
        {"empty", [&](const fs::path& d) { put(d / "trp.bin", ""); }, false, "code 2"},
        {"nothing", [](const fs::path&) {}, true, "code 15"},
        {"only trp.txt", [&](const fs::path& d) { put(d / "trp.txt", encode_archive_text(text)); }, false,
         "ok"},
        {"only the backup, allowed", [&](const fs::path& d) { put(d / "trp.bin.bak", good); }, true,
         "backup"},
        {"only the backup, not allowed", [&](const fs::path& d) { put(d / "trp.bin.bak", good); }, false,
         "code 15"},
        {"damaged with a good backup",
         [&](const fs::path& d) {
             put(d / "trp.bin", good.substr(0, 30));
             put(d / "trp.bin.bak", good);
         },
         true, "backup"},
        {"damaged, backup not allowed",
         [&](const fs::path& d) {
             put(d / "trp.bin", good.substr(0, 30));
             put(d / "trp.bin.bak", good);
         },
         false, "code 2"},
        // A newer file is never replaced by the older backup.
        {"newer with a good backup",
         [&](const fs::path& d) {
             put(d / "trp.bin", newer);
             put(d / "trp.bin.bak", good);
         },
         true, "newer"},
        {"damaged with a newer backup",
         [&](const fs::path& d) {
             put(d / "trp.bin", good.substr(0, 30));
             put(d / "trp.bin.bak", newer);
         },
         true, "newer"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = scratch / ("damaged" + std::to_string(n++));
        fs::create_directories(folder);
        c.make(folder);
        // The lock file and the default folders come with the first open; then nothing changes.
        auto p = freshProject(folder);
        openResult(*p, c.allowBackup);
        const Snapshot before = snapshot(folder);
        EXPECT_EQ(openResult(*p, c.allowBackup), c.expected);
        EXPECT_EQ(snapshot(folder), before);
        if (std::string(c.expected) == "backup") {
            EXPECT_TRUE(hasMarked(*p));
        }
    }
}

TEST_F(ProjectOpenSave, BothFilesReadTheBinaryAndAnEmptyPathTouchesNothing) {
    savedProject();
    put(database() / "trp.txt", "not an archive");
    project->load(L"", nullptr, trel_project::load_no_unpack);
    auto p = freshProject(database());
    EXPECT_EQ(openResult(*p, false), "code 3");  // this process's first project holds the folder
    project.reset();
    EXPECT_EQ(openResult(*p, false), "ok");
    EXPECT_TRUE(hasMarked(*p));

    trel_project empty;
    empty.set_path(L"");
    EXPECT_EQ(openResult(empty, true), "code 1");
    try {
        empty.save(false);
        FAIL();
    } catch (const trp_exception& e) {
        EXPECT_EQ(e.code(), 1);
    }
}

TEST_F(ProjectOpenSave, AKilledHolderLeavesTheFolderFree) {
    savedProject();
    project.reset();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        trel_project holder;
        holder.set_path(database().wstring());
        char answer = 'y';
        try {
            holder.load(L"", nullptr, trel_project::load_no_unpack);
        } catch (...) {
            answer = 'n';
        }
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    auto p = freshProject(database());
    EXPECT_EQ(openResult(*p, false), "code 3");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(openResult(*p, false), "ok");
}

TEST_F(ProjectOpenSave, SavingReplacesTheTextFormAndKeepsTheBackupUnlessAsked) {
    project.reset();
    const fs::path folder = scratch / "text";
    fs::create_directories(folder);
    put(folder / "trp.txt", encode_archive_text(textProjectFile()));
    put(folder / "trp.bin.bak", "an old backup");
    auto p = freshProject(folder);
    ASSERT_EQ(openResult(*p, false), "ok");
    ASSERT_NE(p->find_object(L"X"), nullptr);
    p->save(false);
    EXPECT_FALSE(fs::exists(folder / "trp.txt"));
    EXPECT_EQ(bytesOf(folder / "trp.bin.bak"), "an old backup");
    p->save(true);
    EXPECT_EQ(bytesOf(folder / "trp.bin.bak"), bytesOf(folder / "trp.bin"));
    p.reset();
    auto again = freshProject(folder);
    ASSERT_EQ(openResult(*again, false), "ok");
    EXPECT_NE(again->find_object(L"X"), nullptr);
}

TEST_F(ProjectOpenSave, TheDamagedFileIsKeptAsideBeforeTheNextSave) {
    const std::string good = savedProject();
    project.reset();
    const std::string damaged = good.substr(0, 50);
    put(database() / "trp.bin", damaged);
    put(database() / "trp.bin.bak", good);
    auto p = freshProject(database());
    ASSERT_EQ(openResult(*p, true), "backup");
    p->save(false);
    int kept = 0;
    for (const auto& e : fs::directory_iterator(database()))
        if (e.path().filename().string().rfind("trp.bin.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(bytesOf(e.path()), damaged);
        }
    EXPECT_EQ(kept, 1);
    p->save(false);  // kept once only
    kept = 0;
    for (const auto& e : fs::directory_iterator(database()))
        kept += e.path().filename().string().rfind("trp.bin.damaged-", 0) == 0;
    EXPECT_EQ(kept, 1);
}

// A write call that fails once `budget` bytes have gone through.
std::size_t writeBudget = 0;
int writeError = ENOSPC;
ssize_t failingWrite(int fd, const void* data, std::size_t size) {
    if (writeBudget == 0) {
        errno = writeError;
        return -1;
    }
    const std::size_t n = std::min(size, writeBudget);
    writeBudget -= n;
    return ::write(fd, data, n);
}

TEST_F(ProjectOpenSave, AFailingDiskLeavesTheOldFileWhole) {
    const std::string old = savedProject();
    project->create_folder(objects_root_name, L"Newer", 0, false, 0);
    auto io = vm::platform::detail::systemAtomicFileIo();
    io.write = failingWrite;
    const auto saved = vm::platform::detail::exchangeAtomicFileIo(io);
    for (int error : {ENOSPC, EIO}) {
        writeError = error;
        for (std::size_t n = 0; n < old.size() + 64; n += (n < 64 ? 1 : 37)) {
            writeBudget = n;
            try {
                project->save(true);
                // Enough room: the new file is whole.
                continue;
            } catch (const trp_exception& e) {
                EXPECT_EQ(e.code(), 2);
            }
            ASSERT_EQ(bytesOf(database() / "trp.bin"), old) << "after " << n << " bytes";
        }
    }
    vm::platform::detail::exchangeAtomicFileIo(saved);
    for (const auto& e : fs::directory_iterator(database()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(ProjectOpenSave, ACrashDuringSaveGivesTheOldOrTheNewProject) {
    const std::string old = savedProject();
    project->create_folder(objects_root_name, L"Newer", 0, false, 0);
    project->save(false);
    const std::string fresh = bytesOf(database() / "trp.bin");
    put(database() / "trp.bin", old);
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;)
                project->save(true);
        }
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = bytesOf(database() / "trp.bin");
        EXPECT_TRUE(now == old || now == fresh) << "round " << round;
        put(database() / "trp.bin", old);
    }
}

TEST_F(ProjectOpenSave, ExportedProjectsAreUnpackedOnlyWhenTheyRead) {
    savedProject();
    const fs::path archive = scratch / "export.trp";
    try {
        project->flush(archive.wstring(), nullptr, 0);
    } catch (const trp_exception& e) {
        FAIL() << "flush: code " << e.code();
    }
    ASSERT_TRUE(fs::exists(archive));

    // A good one: the project of the archive, in a folder of its own.
    {
        auto p = freshProject(scratch / "imported");
        try {
            p->load(archive.wstring(), nullptr, 0);
        } catch (const trp_exception& e) {
            FAIL() << "import: code " << e.code();
        }
        EXPECT_TRUE(hasMarked(*p));
        EXPECT_TRUE(fs::exists(scratch / "imported" / "trp.bin"));
    }

    const std::string good = bytesOf(database() / "trp.bin");
    struct Case {
        const char* name;
        fs::path archive;
        int code;
    };
    const fs::path notZip = scratch / "not.trp";
    put(notZip, "plain text");
    const fs::path noProject = scratch / "noproject.trp";
    {
        vm::platform::ZipArchive a;
        ASSERT_TRUE(a.open(noProject, vm::platform::ZipArchive::Mode::Create));
        put(scratch / "readme", "hello");
        ASSERT_TRUE(a.addFile(scratch / "readme", "readme.txt"));
        ASSERT_TRUE(a.close());
    }
    const fs::path withLock = scratch / "lock.trp";
    {
        vm::platform::ZipArchive a;
        ASSERT_TRUE(a.open(withLock, vm::platform::ZipArchive::Mode::Create));
        put(scratch / "bin", good);
        ASSERT_TRUE(a.addFile(scratch / "bin", "trp.bin"));
        put(scratch / "lck", "");
        ASSERT_TRUE(a.addFile(scratch / "lck", "trp.lck"));
        ASSERT_TRUE(a.close());
    }
    const fs::path damaged = scratch / "damaged.trp";
    {
        vm::platform::ZipArchive a;
        ASSERT_TRUE(a.open(damaged, vm::platform::ZipArchive::Mode::Create));
        put(scratch / "half", good.substr(0, good.size() / 2));
        ASSERT_TRUE(a.addFile(scratch / "half", "trp.bin"));
        ASSERT_TRUE(a.close());
    }
    const Case cases[] = {
        {"not a zip", notZip, 3},
        {"missing", scratch / "missing.trp", 3},
        {"no project file", noProject, 15},
        {"a lock file", withLock, 5},
        {"a damaged project file", damaged, 2},
    };
    const fs::path target = scratch / "target";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = freshProject(target);
        p->reset();
        p->create_folder(objects_root_name, L"Mine", 0, false, 0);
        p->save(false);
        const Snapshot before = snapshot(target);
        try {
            p->load(c.archive.wstring(), nullptr, 0);
            ADD_FAILURE() << "opened";
        } catch (const trp_exception& e) {
            EXPECT_EQ(e.code(), c.code);
        }
        EXPECT_EQ(snapshot(target), before);
        for (const auto& e : fs::directory_iterator(scratch.path()))
            EXPECT_EQ(e.path().filename().string().find(".target."), std::string::npos) << e.path();
    }
}

// A view document whose state either saves (counted) or fails.
class SavingDocument : public StubViewDocument {
public:
    explicit SavingDocument(bool fails) : m_fails(fails) {}
    void save_state(const std::wstring&) override {
        if (m_fails)
            throw std::runtime_error("disk full");
        ++saved;
    }
    int saved = 0;

private:
    bool m_fails;
};

TEST_F(ProjectOpenSave, AFailingViewDoesNotStopTheOthersAndTheVersionFileIsWritten) {
    auto failing = std::make_shared<SavingDocument>(true);
    auto working = std::make_shared<SavingDocument>(false);
    for (const auto& [name, document] : {std::pair{L"A", failing}, std::pair{L"B", working}}) {
        data_object& view = project->import_object(
            data_object(data_object::view_type_id, std::wstring(L"Project Views/") + name, 0, 0));
        view.get_view_info()->open_document = document;
        view.get_view_info()->modified = true;
    }
    project->flush(L"", nullptr, trel_project::flush_no_zip);
    EXPECT_EQ(working->saved, 1);
    EXPECT_TRUE(fs::exists(database() / "trp.bin"));
    EXPECT_TRUE(fs::exists(database() / "trp_extra_data.txt"));
    const std::string version = bytesOf(database() / "version.txt");
    EXPECT_NE(version.find(" ("), std::string::npos);
    EXPECT_EQ(version.back(), '\n');
    // The failed one is reported by name.
    failing->saved = 0;
    project->find_object(L"Project Views/A")->get_view_info()->modified = true;
    EXPECT_EQ(project->save_views(true, false), (std::vector<unique_id>{unique_id(L"Project Views/A")}));

    trel_project empty;
    empty.set_path(L"");
    EXPECT_THROW(empty.write_version_file(), trp_exception);
}

TEST_F(ProjectOpenSave, MutatedProjectFilesFailCleanly) {
    const std::string good = savedProject();
    project.reset();
    std::mt19937 random(20261218);
    auto p = freshProject(database());
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        const int flips = std::uniform_int_distribution<int>(1, 4)(random);
        for (int i = 0; i < flips; ++i) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
            bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        put(database() / "trp.bin", bytes);
        const std::string result = openResult(*p, false);
        EXPECT_TRUE(result == "ok" || result == "code 2" || result == "newer") << result;
    }
}

}  // namespace
}  // namespace trp::test

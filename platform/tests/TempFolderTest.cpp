#include "platform/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace vm::platform;

namespace {

// When started as the child of ExitRemovesFolder, make the private folder, note its path and exit
// normally before any test runs.
const bool childMode = [] {
    if (const char* note = std::getenv("VM_TEMP_FOLDER_CHILD_NOTE")) {
        std::ofstream(note) << privateTempDir().string();
        std::ofstream(uniqueTempPath("left-", ".tmp")) << "data";
        std::exit(0);
    }
    return false;
}();

pid_t deadPid() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode;
}

// A scratch folder standing in for /tmp.
struct TempFolderScratch : ::testing::Test {
    fs::path base = [] {
        std::string templ = (fs::temp_directory_path() / "vm-platform-test-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), templ);
        return fs::path(templ);
    }();
    ~TempFolderScratch() override { fs::remove_all(base); }
};

}  // namespace

TEST(TempFolder, PrivateFolderIsOursAndStable) {
    const fs::path dir = privateTempDir();
    EXPECT_EQ(dir, privateTempDir());
    EXPECT_EQ(dir.parent_path(), tempBaseDir());
    EXPECT_EQ(dir.filename().string().rfind("veltramond-" + std::to_string(::getpid()) + "-", 0), 0u) << dir;
    EXPECT_TRUE(S_ISDIR(modeOf(dir)));
    EXPECT_EQ(modeOf(dir) & 0777, 0700u);
}

TEST(TempFolder, UniqueTempPathCreatesDistinctPrivateFiles) {
    std::set<fs::path> seen;
    for (int i = 0; i < 20; ++i) {
        const fs::path p = uniqueTempPath("rep-", ".wav");
        EXPECT_TRUE(seen.insert(p).second) << p;
        EXPECT_EQ(p.parent_path(), privateTempDir());
        const std::string name = p.filename().string();
        EXPECT_EQ(name.size(), 4u + 6u + 4u);
        EXPECT_EQ(name.substr(0, 4), "rep-");
        EXPECT_EQ(p.extension(), ".wav");
        EXPECT_TRUE(S_ISREG(modeOf(p)));
        EXPECT_EQ(modeOf(p) & 0777, 0600u);
        EXPECT_EQ(fs::file_size(p), 0u);
    }
    EXPECT_THROW(uniqueTempPath("../escape", ""), std::system_error);
    EXPECT_THROW(uniqueTempPath("a", std::string_view("b\0c", 3)), std::system_error);
}

TEST(TempFolder, RecreatesFolderRemovedUnderIt) {
    const fs::path dir = privateTempDir();
    fs::remove_all(dir);
    const fs::path p = uniqueTempPath("again-", "");
    EXPECT_TRUE(fs::exists(p));
    EXPECT_EQ(modeOf(dir) & 0777, 0700u);
}

TEST_F(TempFolderScratch, SweepRemovesOnlyStaleFoldersOfOurs) {
    const std::string dead = std::to_string(deadPid());
    auto makeDir = [&](const std::string& name) {
        fs::create_directories(base / name / "sub");
        std::ofstream(base / name / "sub" / "f") << "x";
        return base / name;
    };
    const fs::path stale = makeDir("veltramond-" + dead + "-abc123");
    const fs::path staleWithFreeLock = makeDir("veltramond-" + dead + "-def456");
    std::ofstream{staleWithFreeLock / ".lock"};  // NOLINT(bugprone-unused-raii): makes the file, empty
    const fs::path kept[] = {
        makeDir("veltramond-1-abc123"),               // live process
        makeDir("veltramond-" + dead + "-toolong7"),  // not our name form
        makeDir("veltramond-x" + dead + "-abc123"),
        makeDir("other-" + dead + "-abc123"),
        makeDir("veltramond-" + dead + "-locked"),  // dead pid, but the lock is held
        makeDir("veltramond-" + dead + "-foreig"),  // another user's
        makeDir("target"),
    };
    const int lockFd = ::open((kept[4] / ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    ASSERT_EQ(::chown(kept[5].c_str(), 65534, 65534), 0);
    const fs::path link = base / ("veltramond-" + dead + "-link00");
    fs::create_directory_symlink(kept[6], link);
    const fs::path file = base / ("veltramond-" + dead + "-file00");
    std::ofstream(file) << "x";

    EXPECT_EQ(sweepStaleTempDirs(base), 2u);
    ::close(lockFd);

    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleWithFreeLock));
    for (const auto& k : kept)
        EXPECT_TRUE(fs::exists(k / "sub" / "f")) << k;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(TempFolderScratch, NormalExitRemovesFolderButForkedChildDoesNot) {
    // A child that exits must not take its parent's folder with it.
    const fs::path mine = privateTempDir();
    std::fflush(nullptr);  // or the child's exit writes our buffered output a second time
    const pid_t child = ::fork();
    if (child == 0)
        std::exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(fs::exists(mine));

    // A fresh process makes its folder under $TMPDIR and removes it, files and all, on exit.
    const fs::path note = base / "note";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string_view(*e).rfind("TMPDIR=", 0) != 0)
            env.emplace_back(*e);
    }
    env.push_back("TMPDIR=" + base.string());
    env.push_back("VM_TEMP_FOLDER_CHILD_NOTE=" + note.string());
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, exe, nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string made;
    std::ifstream(note) >> made;
    ASSERT_EQ(fs::path(made).parent_path(), base);
    EXPECT_FALSE(fs::exists(made));
}

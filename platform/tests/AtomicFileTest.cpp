#include "platform/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"

namespace fs = std::filesystem;
using namespace vm::platform;
using vm::testsupport::namesIn;
using vm::testsupport::readAll;

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::system_error& e) {
        return e.code().value();
    }
    return 0;
}

// Simulated device: fails the n-th call of a kind with the given error; writes at most `chunk` bytes
// per call and is interrupted every other call, as slow devices may be.
struct Faults {
    int failWriteAt = -1, writeErr = 0;
    int failFileSync = 0, failDirSync = 0, failRename = 0;
    std::size_t chunk = SIZE_MAX;
    bool interrupt = false;
    int writes = 0;
};
Faults faults;

ssize_t fakeWrite(int fd, const void* data, std::size_t size) {
    const int call = faults.writes++;
    if (call == faults.failWriteAt) {
        errno = faults.writeErr;
        return faults.writeErr == 0 ? 0 : -1;
    }
    if (faults.interrupt && call % 2 == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, std::min(size, faults.chunk));
}
int fakeFsync(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    if (const int err = S_ISDIR(st.st_mode) ? faults.failDirSync : faults.failFileSync) {
        errno = err;
        return -1;
    }
    return ::fsync(fd);
}
int fakeRename(const char* from, const char* to) {
    if (faults.failRename != 0) {
        errno = faults.failRename;
        return -1;
    }
    return ::rename(from, to);
}

struct AtomicFile : ::testing::Test {
    vm::testsupport::ScratchFolder scratch{"atomic-"};
    const fs::path& dir = scratch.path();
    fs::path target = dir / "settings.dat";

    void TearDown() override {
        detail::exchangeAtomicFileIo(detail::systemAtomicFileIo());
        faults = Faults{};
    }
    void simulate(const Faults& f) {
        faults = f;
        detail::exchangeAtomicFileIo({fakeWrite, fakeFsync, fakeRename});
    }
};

}  // namespace

TEST_F(AtomicFile, WritesNewAndReplacesExistingKeepingPermissions) {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    writeFileAtomic(target, std::string("first\0bytes", 11));
    EXPECT_EQ(readAll(target), std::string("first\0bytes", 11));
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask));

    fs::permissions(target, static_cast<fs::perms>(0640));
    writeFileAtomic(target, "");
    EXPECT_EQ(readAll(target), "");
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.dat"});
}

TEST_F(AtomicFile, WritesThroughLinkToTheFileItNames) {
    writeFileAtomic(target, "old");
    const fs::path link = dir / "link.dat";
    fs::create_symlink("settings.dat", link);
    writeFileAtomic(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(target), "new");
}

TEST_F(AtomicFile, UnwritableTargetsFailWithoutLeftovers) {
    std::ofstream(dir / "plain") << "file";
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "folder" / "inside") << "x";
    struct Case {
        const char* name;
        fs::path path;
        int err;
    };
    const Case cases[] = {
        {"missing folder", dir / "no" / "such" / "x.dat", ENOENT},
        {"parent is a file", dir / "plain" / "x.dat", ENOTDIR},
        {"target is a folder", dir / "folder", EISDIR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { writeFileAtomic(c.path, "data"); }), c.err) << c.name;
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_EQ(namesIn(dir / "folder"), std::vector<std::string>{"inside"});
    EXPECT_EQ(readAll(dir / "plain"), "file");
}

TEST_F(AtomicFile, DeviceFailuresKeepOldFileWhole) {
    const std::string old(10000, 'o');
    const std::string fresh(20000, 'n');
    struct Case {
        const char* name;
        Faults faults;
        int err;
    };
    const Case cases[] = {
        {"disk full midway", {.failWriteAt = 2, .writeErr = ENOSPC, .chunk = 4096}, ENOSPC},
        {"write makes no progress", {.failWriteAt = 1, .writeErr = 0, .chunk = 4096}, ENOSPC},
        {"flush fails", {.failFileSync = EIO}, EIO},
        {"rename fails", {.failRename = EXDEV}, EXDEV},
    };
    for (const auto& c : cases) {
        writeFileAtomic(target, old);
        simulate(c.faults);
        EXPECT_EQ(errorOf([&] { writeFileAtomic(target, fresh); }), c.err) << c.name;
        detail::exchangeAtomicFileIo(detail::systemAtomicFileIo());
        EXPECT_EQ(readAll(target), old) << c.name;
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.dat"}) << c.name;
    }
}

TEST_F(AtomicFile, ShortAndInterruptedWritesStillWriteEverything) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i * 7);
    simulate({.chunk = 3, .interrupt = true});
    writeFileAtomic(target, bytes);
    EXPECT_EQ(readAll(target), bytes);
}

TEST_F(AtomicFile, FolderFlushFailureIsReported) {
    // The new file is in place by then, but it is not known to be on disk: the caller must hear of it.
    simulate({.failDirSync = EIO});
    EXPECT_EQ(errorOf([&] { writeFileAtomic(target, "new"); }), EIO);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.dat"});
}

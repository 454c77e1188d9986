#include "platform/FileLock.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "core/testsupport/ScratchFolder.hpp"

using namespace vm::platform;

namespace {

// A child process that takes the lock, says so through a pipe and waits to be killed.
pid_t holdInChild(const std::filesystem::path& path) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const auto lock = FileLock::tryAcquire(path);
        const char answer = lock ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
    return pid;
}

}  // namespace

TEST(FileLock, ExcludesOtherHoldersUntilReleased) {
    vm::testsupport::ScratchFolder scratch("lock-");
    const auto path = scratch / "trp.lck";
    {
        auto first = FileLock::tryAcquire(path);
        ASSERT_TRUE(first);
        // A second open file of this very process is kept out as well.
        errno = 0;
        EXPECT_FALSE(FileLock::tryAcquire(path));
        EXPECT_EQ(errno, EWOULDBLOCK);
    }
    EXPECT_TRUE(FileLock::tryAcquire(path));
}

TEST(FileLock, AKilledHolderLeavesNoStaleLock) {
    vm::testsupport::ScratchFolder scratch("lock-");
    const auto path = scratch / "trp.lck";
    const pid_t child = holdInChild(path);
    EXPECT_FALSE(FileLock::tryAcquire(path));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(FileLock::tryAcquire(path));
}

TEST(FileLock, AnUnopenableFileIsNoLock) {
    vm::testsupport::ScratchFolder scratch("lock-");
    errno = 0;
    EXPECT_FALSE(FileLock::tryAcquire(scratch / "missing" / "trp.lck"));
    EXPECT_EQ(errno, ENOENT);
}

#include "platform/FileIo.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFolder.hpp"
#include "platform/FileDescriptor.hpp"

using namespace vm::platform;

namespace {

// A scripted device: each call takes the next step; past the script every call moves up to `piece`
// bytes. A step is a byte count to move (at most what was asked) or a negative errno to fail with.
struct Device {
    std::vector<long> script;
    std::size_t next = 0;
    std::size_t piece = 1 << 20;
    std::string file;  // what reads find and writes change
    std::vector<std::size_t> asked;

    ssize_t step(std::size_t size) {
        asked.push_back(size);
        long s = next < script.size() ? script[next++] : static_cast<long>(piece);
        if (s < 0) {
            errno = static_cast<int>(-s);
            return -1;
        }
        return static_cast<ssize_t>(std::min<std::size_t>(static_cast<std::size_t>(s), size));
    }
};
Device device;

ssize_t fakeWrite(int, const void* data, std::size_t size) {
    const ssize_t n = device.step(size);
    if (n > 0)
        device.file.append(static_cast<const char*>(data), static_cast<std::size_t>(n));
    return n;
}

ssize_t fakePread(int, void* buffer, std::size_t size, off_t offset) {
    const auto at = static_cast<std::size_t>(offset);
    ssize_t n = device.step(size);
    if (n > 0) {
        n = static_cast<ssize_t>(std::min<std::size_t>(
            static_cast<std::size_t>(n), at < device.file.size() ? device.file.size() - at : 0));
        std::memcpy(buffer, device.file.data() + at, static_cast<std::size_t>(n));
    }
    return n;
}

ssize_t fakePwrite(int, const void* data, std::size_t size, off_t offset) {
    const ssize_t n = device.step(size);
    if (n > 0) {
        const auto at = static_cast<std::size_t>(offset);
        if (device.file.size() < at + static_cast<std::size_t>(n))
            device.file.resize(at + static_cast<std::size_t>(n), '.');
        device.file.replace(at, static_cast<std::size_t>(n), static_cast<const char*>(data),
                            static_cast<std::size_t>(n));
    }
    return n;
}

struct FileIo : ::testing::Test {
    void SetUp() override { device = Device{}; }
};

}  // namespace

TEST_F(FileIo, WritesGoOnAfterInterruptionsAndShortWritesAndStopAtAnError) {
    struct Case {
        const char* name;
        std::vector<long> script;
        std::size_t done;
        int error;
    };
    const Case cases[] = {
        {"whole at once", {}, 10, 0},
        {"interrupted, then in short pieces", {-EINTR, 3, -EINTR, 1, 4}, 10, 0},
        {"device error after a part", {4, -EIO}, 4, EIO},
        {"disk full", {6, -ENOSPC}, 6, ENOSPC},
        {"a call that writes nothing", {2, 0}, 2, ENOSPC},
    };
    for (const Case& c : cases) {
        device = Device{c.script};
        const IoResult r = writeAll(7, "0123456789", 10, fakeWrite);
        EXPECT_EQ(r.done, c.done) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.ok(), c.error == 0) << c.name;
        EXPECT_EQ(device.file, std::string("0123456789", c.done)) << c.name;
    }
}

TEST_F(FileIo, PositionalReadsFollowTheOffsetThroughShortReadsAndStopAtTheEnd) {
    struct Case {
        const char* name;
        std::vector<long> script;
        std::uint64_t offset;
        std::size_t size;
        std::string got;
        int error;
    };
    const Case cases[] = {
        {"interrupted, then short reads", {-EINTR, 2, 1, -EINTR, 3}, 3, 6, "345678", 0},
        {"the file ends first", {}, 7, 10, "789", 0},
        {"at the end", {}, 10, 4, "", 0},
        {"device error after a part", {2, -EIO}, 0, 6, "01", EIO},
        {"offset past what off_t holds", {}, std::numeric_limits<std::uint64_t>::max() - 2, 4, "", EINVAL},
    };
    for (const Case& c : cases) {
        device = Device{c.script};
        device.file = "0123456789";
        std::string buf(c.size, '\0');
        const IoResult r = readAt(7, c.offset, buf.data(), buf.size(), fakePread);
        EXPECT_EQ(buf.substr(0, r.done), c.got) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
    }
    EXPECT_TRUE(device.asked.empty()) << "an offset out of range makes no call";
}

TEST_F(FileIo, PositionalWritesFollowTheOffsetThroughShortWrites) {
    device = Device{{-EINTR, 1, 2}};
    device.file = "0123456789";
    IoResult r = writeAt(7, 8, "abcd", 4, fakePwrite);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.done, 4u);
    EXPECT_EQ(device.file, "01234567abcd");

    device = Device{{1, 0}};
    r = writeAt(7, 0, "xyz", 3, fakePwrite);
    EXPECT_EQ(r.done, 1u);
    EXPECT_EQ(r.error, ENOSPC);

    r = writeAt(7, std::numeric_limits<std::uint64_t>::max(), "x", 1, fakePwrite);
    EXPECT_EQ(r.error, EINVAL);
}

TEST_F(FileIo, RealCallsReadAndWriteAFile) {
    const vm::testsupport::ScratchFolder dir;
    FileDescriptor fd = FileDescriptor::open(dir / "f", O_RDWR | O_CREAT, 0600);
    ASSERT_TRUE(fd);
    EXPECT_TRUE(writeAll(fd.get(), "hello", 5).ok());
    EXPECT_TRUE(writeAt(fd.get(), 5, " world", 6).ok());
    char buf[16] = {};
    const IoResult r = readAt(fd.get(), 6, buf, sizeof buf);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(std::string(buf, r.done), "world");
    EXPECT_EQ(fd.close(), 0);
    EXPECT_EQ(vm::testsupport::readAll(dir / "f"), "hello world");
    EXPECT_EQ(readAt(-1, 0, buf, 1).error, EBADF);
}

TEST(FileDescriptor, OwnsOneDescriptorAndClosesItOnce) {
    const vm::testsupport::ScratchFolder dir;
    errno = 0;
    const FileDescriptor missing = FileDescriptor::open(dir / "missing", O_RDONLY);
    EXPECT_FALSE(missing);
    EXPECT_EQ(errno, ENOENT);

    FileDescriptor a = FileDescriptor::open(dir.write("f", "x"), O_RDONLY);
    ASSERT_TRUE(a);
    EXPECT_NE(::fcntl(a.get(), F_GETFD) & FD_CLOEXEC, 0);
    const int raw = a.get();
    FileDescriptor b = std::move(a);
    EXPECT_FALSE(a.isOpen());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(b.get(), raw);
    b = FileDescriptor();
    EXPECT_EQ(::fcntl(raw, F_GETFD), -1) << "assigning over it closed it";

    FileDescriptor c = FileDescriptor::open(dir / "f", O_RDONLY);
    const int kept = c.release();
    EXPECT_FALSE(c.isOpen());
    EXPECT_NE(::fcntl(kept, F_GETFD), -1) << "released, not closed";
    FileDescriptor d(kept);
    EXPECT_EQ(d.close(), 0);
    EXPECT_EQ(d.close(), 0) << "a second close does nothing";
    EXPECT_EQ(FileDescriptor(std::numeric_limits<int>::max()).close(), EBADF);
}

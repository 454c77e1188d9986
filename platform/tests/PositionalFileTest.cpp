#include "platform/PositionalFile.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/TempFolder.hpp"

namespace fs = std::filesystem;
using vm::platform::PositionalFile;

namespace {

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::system_error& e) {
        return e.code().value();
    }
    return 0;
}

// Each byte tells its own offset apart from its neighbours', so a read from the wrong place shows.
char patternAt(std::uint64_t offset) {
    return static_cast<char>((offset * 131 + (offset >> 9)) & 0xFF);
}

struct PositionalFileTest : ::testing::Test {
    fs::path path = vm::platform::uniqueTempPath("positional-", ".bin");
    void TearDown() override { fs::remove(path); }
};

}  // namespace

TEST_F(PositionalFileTest, WritesAndReadsAtOffsets) {
    fs::remove(path);
    PositionalFile file(path, PositionalFile::Mode::ReadWrite);  // made when missing
    EXPECT_EQ(file.size(), 0u);
    file.writeAt(0, "header", 6);
    file.writeAt(100, "tail", 4);  // past the end: the gap reads as zeros
    file.sync();
    EXPECT_EQ(file.size(), 104u);

    char buf[16];
    EXPECT_EQ(file.readAt(0, buf, 6), 6u);
    EXPECT_EQ(std::string(buf, 6), "header");
    EXPECT_EQ(file.readAt(6, buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
    EXPECT_EQ(file.readAt(98, buf, 16), 6u);  // short only at the end
    EXPECT_EQ(std::string(buf + 2, 4), "tail");
    EXPECT_EQ(file.readAt(500, buf, 16), 0u);
    file.close();

    PositionalFile again(path, PositionalFile::Mode::ReadWrite);  // reopening keeps the contents
    EXPECT_EQ(again.size(), 104u);
}

TEST_F(PositionalFileTest, ErrorsAreReported) {
    PositionalFile ro(path);
    char c = 'x';
    EXPECT_EQ(errorOf([&] { ro.writeAt(0, &c, 1); }), EBADF);
    EXPECT_EQ(errorOf([&] { ro.readAt(~std::uint64_t{0}, &c, 1); }), EINVAL);
    EXPECT_EQ(errorOf([&] { PositionalFile(path.parent_path() / "missing.bin"); }), ENOENT);
    EXPECT_EQ(errorOf([&] { PositionalFile(path.parent_path()); }), EISDIR);
    try {
        PositionalFile f(path.parent_path() / "missing.bin");
    } catch (const std::system_error& e) {
        EXPECT_NE(std::strstr(e.what(), "missing.bin"), nullptr) << e.what();
    }

    PositionalFile moved(std::move(ro));
    EXPECT_TRUE(moved.isOpen());
    // The moved-from state is defined: closed.
    EXPECT_FALSE(ro.isOpen());                                // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(errorOf([&] { ro.readAt(0, &c, 1); }), EBADF);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(errorOf([&] { PositionalFile().size(); }), EBADF);
    EXPECT_EQ(moved.readAt(0, &c, 1), 0u);
}

TEST_F(PositionalFileTest, ConcurrentReadersGetTheirOwnBytes) {
    constexpr std::size_t kSize = 4 << 20;
    {
        std::vector<char> data(kSize);
        for (std::size_t i = 0; i < kSize; ++i)
            data[i] = patternAt(i);
        PositionalFile w(path, PositionalFile::Mode::ReadWrite);
        w.writeAt(0, data.data(), data.size());
    }
    const PositionalFile file(path);
    std::vector<int> wrong(8, 0);
    {
        std::vector<std::jthread> readers;
        for (std::size_t t = 0; t < wrong.size(); ++t) {
            readers.emplace_back([&, t] {
                std::mt19937_64 gen(t);
                std::vector<char> buf(256 << 10);
                for (int i = 0; i < 200; ++i) {
                    const std::uint64_t offset = gen() % kSize;
                    const std::size_t want = 1 + gen() % buf.size();
                    const std::size_t got = file.readAt(offset, buf.data(), want);
                    if (got != std::min<std::uint64_t>(want, kSize - offset))
                        ++wrong[t];
                    for (std::size_t k = 0; k < got; ++k) {
                        if (buf[k] != patternAt(offset + k)) {
                            ++wrong[t];
                            break;
                        }
                    }
                }
            });
        }
    }
    for (int w : wrong)
        EXPECT_EQ(w, 0);
}
